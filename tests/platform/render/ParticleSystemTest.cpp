/*
 * Checks how particles drift, how many may live at once and how hits are reported to components on
 * the same object. A shared helper builds a system that emits nothing by itself, so a test
 * controls when particles appear, either with emit or by raising the rate and simulating. Two
 * tests advance the system alone, while the collision test steps the whole world so that drops
 * meet real colliders and the callback runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

using ParticleSystemTest = TestWorld;

// Start speed 0 leaves velocityOverLifetime as the motion a test sets, and a lifetime of 10
// outlasts the 3 seconds simulated below, so a particle does not vanish by age there.
ParticleSystem* quiet(Scene& s, Vector2 at) {
    GameObject* o = s.create("ps");
    o->transform().setLocalPosition({at.x, at.y, 0});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    ps->maxParticles = 10000;
    return ps;
}

// The fixed seed makes the 200 draws the same on each run, so the checks on their spread cannot
// pass one day and fail the next.
TEST_F(ParticleSystemTest, RandomVelocityRangeGivesEachParticleItsOwnDriftAndFollowsChanges) {
    Random::seed(3);
    auto* ps = quiet(scene(), {0, 0});
    ps->velocityOverLifetimeRandom = true;
    ps->velocityOverLifetime = {-2.5f, -4};
    ps->velocityOverLifetimeMax = {-1.8f, -4};
    ps->emit(200);
    // Both start outside the range -2.5 to -1.8 on the far side, so the first drift replaces them.
    float lo = 0, hi = -10;
    for (auto& p : ps->particles()) {
        Vector2 d = ps->driftOf(p);
        ASSERT_GE(d.x, -2.5f);
        ASSERT_LE(d.x, -1.8f);
        // Both ends of the y range are -4, which leaves one possible value and allows an exact
        // comparison.
        ASSERT_EQ(d.y, -4);
        lo = std::min(lo, d.x), hi = std::max(hi, d.x);
    }
    // Values near both ends show that particles draw separately; one shared drift could not be
    // below -2.4 and above -1.9.
    EXPECT_LT(lo, -2.4f);
    EXPECT_GT(hi, -1.9f);
    // The particles move by their own drift.
    Vector2 before = ps->particles()[0].position;
    Vector2 drift = ps->driftOf(ps->particles()[0]);
    ps->simulate(0.5f);
    EXPECT_NEAR(ps->particles()[0].position.x - before.x, drift.x * 0.5f, 1e-3f);
    // A constant range afterwards applies to the particles already alive.
    ps->velocityOverLifetimeRandom = false;
    ps->velocityOverLifetime = {3, 0};
    for (auto& p : ps->particles())
        ASSERT_EQ(ps->driftOf(p), Vector2(3, 0));
}

TEST_F(ParticleSystemTest, LiveParticlesStayUnderTheCap) {
    auto* ps = quiet(scene(), {0, 0});
    ps->maxParticles = 150;
    ps->emissionRate = 600;
    ps->play();
    // Uncapped, 600 a second for 3 seconds would give 1800 particles, none old enough to die.
    ps->simulate(3);
    EXPECT_EQ(ps->particleCount(), 150);
}

// Records what a particle system reports to the components on its object.
struct Listener : Behaviour<Listener> {
    std::vector<std::string> hits;
    std::vector<ParticleSystem::CollisionEvent> events;
    void onParticleCollision(GameObject& other) override {
        auto* ps = getComponent<ParticleSystem>();
        // The count goes into the text, and events keeps the result of the latest call, which is
        // why one event is left after the pond.
        int n = ps->getCollisionEvents(other, events);
        hits.push_back(other.name() + ":" + std::to_string(n));
    }
};

TEST_F(ParticleSystemTest, CollisionEventsReachTheComponentsOncePerObjectHitOnTheMaskedLayers) {
    const int ground = Layers::nameToLayer("ground"), water = Layers::nameToLayer("water");
    ASSERT_GE(ground, 0);
    ASSERT_GE(water, 0);
    auto floor = [&](const char* name, int layer, float x) {
        GameObject* o = scene().create(name);
        o->setLayer(layer);
        o->transform().setLocalPosition({x, -2, 0});
        // Centred at y = -2 and 0.5 high, the box has its top face at -2 + 0.25 = -1.75.
        o->addComponent<BoxCollider2D>()->setSize({2, 0.5f});
    };
    floor("grass", ground, -3);
    floor("pond", water, 0);
    floor("rock", 0, 3);  // not on the mask
    auto* ps = quiet(scene(), {0, 0});
    ps->collisionMask = Layers::bit(ground) | Layers::bit(water);
    auto* listener = ps->gameObject().addComponent<Listener>();
    ps->velocityOverLifetime = {0, -4};
    step();
    // Two drops over the grass, one over the pond, one over the rock.
    for (float x : {-3.2f, -2.8f, 0.0f, 3.0f}) {
        // Drops already emitted must stay at their own x while the object moves on, or all four
        // would fall at x = 3.
        ps->transform().setLocalPosition({x, 0, 0});
        ps->emit(1);
    }
    // At 4 units a second the fall of 1.75 takes about 0.44 seconds.
    runUntil([&] { return listener->hits.size() >= 2; }, 120);
    // Three drops land but two calls arrive, because both drops on the grass share one.
    ASSERT_EQ(listener->hits.size(), 2u);
    EXPECT_EQ(listener->hits[0], "grass:2");
    EXPECT_EQ(listener->hits[1], "pond:1");
    ASSERT_EQ(listener->events.size(), 1u);
    EXPECT_NEAR(listener->events[0].intersection.y, -1.75f, 0.01f) << "the top face of the pond";
    EXPECT_NEAR(listener->events[0].intersection.x, 0, 0.01f);
    EXPECT_LT(listener->events[0].velocity.y, 0);
    // The drop over the rock falls on through it.
    ASSERT_EQ(ps->particleCount(), 1);
    step(60);
    EXPECT_LT(ps->particles()[0].position.y, -3);
    EXPECT_EQ(listener->hits.size(), 2u);
}

}  // namespace
}  // namespace bs::test
