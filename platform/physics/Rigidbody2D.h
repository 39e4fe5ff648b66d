#pragma once
/// A 2D body simulated by the physics world. After each step the body drives its object's
/// transform; setting the transform from code moves the body before the next step.
/// Removing the component leaves the object's colliders static.
#include "platform/core/Component.h"

namespace bs {

struct BodyHandle;

class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    int physicsKind() const override { return 2; }
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degPerSec);
    /// Continuous force for the next step (cleared after it).
    void addForce(Vector2 f);
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float g);
    bool isKinematic() const { return m_kinematic; }
    void setKinematic(bool k);
    bool freezeRotation() const { return m_freezeRotation; }
    void setFreezeRotation(bool f);
    float linearDrag() const { return m_linearDrag; }
    void setLinearDrag(float d);
    float mass() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Physics world bookkeeping.
    void* m_body = nullptr;  ///< b2Body*, owned by the physics world
    Vector2 m_pendingVelocity;
    float m_pendingAngular = 0;

private:
    float m_gravityScale = 1;
    bool m_kinematic = false;
    bool m_freezeRotation = false;
    float m_linearDrag = 0;
};

}  // namespace bs
