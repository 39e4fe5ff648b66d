#pragma once
/// A trial run of one body: a copy of it among copies of the fixed solid colliders it would
/// meet, in a Box2D world of their own, stepped as the scene's world steps its bodies. Made
/// by PhysicsWorld::trial; what it does there is what the real body will do among those
/// colliders (bodies and grouped colliders are left out: the caller tests those itself).
#include <memory>

#include "platform/core/Math.h"

class b2World;
class b2Body;

namespace bs {

class TrialBody {
public:
    TrialBody();
    ~TrialBody();
    TrialBody(const TrialBody&) = delete;
    TrialBody& operator=(const TrialBody&) = delete;

    Vector2 position() const;
    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    /// Continuous force for the next step.
    void addForce(Vector2 f);
    /// One step of `dt`; the number of solid colliders the body began to touch in it.
    int step(float dt);

    // Filled by PhysicsWorld::trial.
    b2World& world();
    void setBody(b2Body* b) { m_body = b; }

private:
    struct Listener;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    b2Body* m_body = nullptr;
};

}  // namespace bs
