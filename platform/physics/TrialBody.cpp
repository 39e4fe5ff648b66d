/*
 * Steps one body in a private Box2D world and counts the solid contacts it starts. Without a body,
 * the getters give zero and the setters do nothing.
 */
#include "platform/physics/TrialBody.h"

#include <box2d/box2d.h>

namespace bs {

struct TrialBody::Listener : b2ContactListener {
    // Reset by step() before each run, so it counts one step's contacts only; sensor contacts are
    // left out.
    int begun = 0;
    void BeginContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            ++begun;
    }
};

// The world has no gravity of its own, so any pull on the body has to come in through addForce().
TrialBody::TrialBody() : m_world(std::make_unique<b2World>(b2Vec2(0, 0))), m_listener(std::make_unique<Listener>()) {
    m_world->SetContactListener(m_listener.get());
}

TrialBody::~TrialBody() = default;

b2World& TrialBody::world() { return *m_world; }

Vector2 TrialBody::position() const {
    if (!m_body)
        return {};
    const b2Vec2 p = m_body->GetPosition();
    return {p.x, p.y};
}

Vector2 TrialBody::velocity() const {
    if (!m_body)
        return {};
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void TrialBody::setVelocity(Vector2 v) {
    if (m_body)
        m_body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void TrialBody::addForce(Vector2 f) {
    if (m_body)
        m_body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

int TrialBody::step(float dt) {
    m_listener->begun = 0;
    // The scene's world steps with these iteration counts.
    m_world->Step(dt, 8, 3);
    return m_listener->begun;
}

}  // namespace bs
