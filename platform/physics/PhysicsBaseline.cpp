/*
 * Builds a bare Box2D world with a grid of sensor shapes and one moving ball, then steps it or
 * shifts the shapes on request. All set-up happens in the constructor; the stepping and moving
 * calls then work on the same world and the same list of static bodies.
 */
#include "platform/physics/PhysicsBaseline.h"

#include <box2d/box2d.h>

#include <vector>

namespace bs {

struct PhysicsBaseline::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> statics;
    Layout layout;
};

PhysicsBaseline::PhysicsBaseline(Layout layout, int boxes, int circles) : m(std::make_unique<Impl>()) {
    m->layout = layout;
    // Eleven cells to a row, odd rows pushed right by 0.33: i = 12 is row 1, column 1, so x =
    // -3.515 + 0.67 + 0.33 = -2.515 and y = 5.8 - 0.58 = 5.22.
    auto cellPos = [](int i) {
        int row = i / 11, col = i % 11;
        return b2Vec2(-3.515f + 0.67f * col + (row % 2 ? 0.33f : 0.0f), 5.8f - 0.58f * row);
    };
    b2Body* shared = nullptr;
    if (layout == Layout::OneBody) {
        b2BodyDef bd;
        shared = m->world.CreateBody(&bd);
        m->statics.push_back(shared);
    }
    // A shared body stays at the origin, so there the shape itself must already contain p.
    auto add = [&](const b2Shape& shape, b2Vec2 p) {
        b2Body* body = shared;
        if (!body) {
            b2BodyDef bd;
            bd.position = p;
            body = m->world.CreateBody(&bd);
            m->statics.push_back(body);
        }
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        body->CreateFixture(&fd);
    };
    for (int i = 0; i < boxes; ++i) {
        b2PolygonShape box;
        b2Vec2 p = cellPos(i);
        if (shared)
            box.SetAsBox(0.335f, 0.29f, p, 0);
        else
            box.SetAsBox(0.335f, 0.29f);
        add(box, p);
    }
    for (int i = 0; i < circles; ++i) {
        b2CircleShape c;
        c.m_radius = 0.25f;
        b2Vec2 p = cellPos(i);
        if (shared) c.m_p = p;
        add(c, p);
    }
    // One moving ball, as during play.
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(0, -5);
    bd.gravityScale = 0;
    bd.linearVelocity.Set(2, 18);
    b2Body* shot = m->world.CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = 0.25f;
    shot->CreateFixture(&c, 1);
}

PhysicsBaseline::~PhysicsBaseline() = default;

void PhysicsBaseline::step() { m->world.Step(0.02f, 8, 3); }

void PhysicsBaseline::moveAll(float dy) {
    for (b2Body* b : m->statics) b->SetTransform(b->GetPosition() + b2Vec2(0, dy), b->GetAngle());
}

}  // namespace bs
