#pragma once
/// Base of the 2D colliders. A collider on an object with a `Rigidbody2D` moves with that
/// body; without one it is static and follows its transform (before the next step). Static
/// colliders below a physics group root live in the root's frame: they report contacts and
/// answer queries but do not push bodies (they are contact-only), and moving the root is free.
#include <memory>

#include "platform/core/Component.h"

namespace bs {

struct ColliderPlacement;
class Rigidbody2D;

/// Owned placement data; a copied component starts unplaced.
class PlacementPtr {
public:
    PlacementPtr();
    PlacementPtr(const PlacementPtr&);
    PlacementPtr& operator=(const PlacementPtr&) = delete;
    ~PlacementPtr();
    ColliderPlacement* get() const { return m_p.get(); }
    ColliderPlacement* operator->() const { return m_p.get(); }

private:
    std::unique_ptr<ColliderPlacement> m_p;
};

class Collider2D : public Component {
public:
    enum class Kind { Circle, Box };
    virtual Kind kind() const = 0;
    int physicsKind() const override { return 1; }

    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool on);
    Vector2 offset() const { return m_offset; }
    void setOffset(Vector2 o);
    float bounciness() const { return m_bounciness; }
    float friction() const { return m_friction; }
    void setMaterial(float friction, float bounciness);
    float density() const { return m_density; }
    void setDensity(float d);
    /// The body this collider moves with, if any.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space bounds centre of the shape.
    Vector2 worldCenter() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    ColliderPlacement* placement() const { return m_placement.get(); }

protected:
    void shapeChanged();

private:
    bool m_trigger = false;
    Vector2 m_offset;
    float m_bounciness = 0;
    float m_friction = 0.4f;
    float m_density = 1;
    PlacementPtr m_placement;
};

}  // namespace bs
