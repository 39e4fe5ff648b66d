// Physics costs of the play field's layout: 781 box cells and 770 ball circles under one
// moving parent, against a bare Box2D world with the same shapes.
#include <benchmark/benchmark.h>

#include "platform/physics/BoxCollider2D.h"
#include "field/ObjectNames.h"
#include "platform/render/Camera.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/app/Engine.h"
#include "platform/physics/PhysicsBaseline.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bs {

namespace {

Vector3 cellPos(int i) {
    int row = i / 11, col = i % 11;
    return {-3.515f + 0.67f * col + (row % 2 ? 0.33f : 0.0f), 5.8f - 0.58f * row, 0};
}

/// A scene with the field's colliders under "-Meshes" and one shot in flight.
GameObject* buildField() {
    Engine::reset();
    Engine::registerScene("bench", [](Scene& s) {
        GameObject* cam = s.create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        GameObject* meshes = s.create("-Meshes");
        meshes->transform().setPhysicsGroupRoot(true);
        GameObject* balls = s.create("-Ball", meshes);
        for (int i = 0; i < 781; ++i) {
            GameObject* c = s.create("cell", meshes);
            c->setLayer(10);
            c->transform().setLocalPosition(cellPos(i));
            c->addComponent<BoxCollider2D>()->setSize({0.67f, 0.58f});
        }
        // The balls take the places of the first 70 rows of cells, so the 71st row of cells has
        // none. BM_OverlapQueries770 queries around these same 770 positions.
        for (int i = 0; i < 770; ++i) {
            GameObject* b = s.create("ball", balls);
            b->setLayer(9);
            b->transform().setLocalPosition(cellPos(i));
            b->addComponent<CircleCollider2D>()->setRadius(0.25f);
        }
        GameObject* shot = s.create("shot");
        shot->setLayer(17);
        shot->transform().setLocalPosition({0, -5, 0});
        shot->addComponent<CircleCollider2D>()->setRadius(0.25f);
        auto* rb = shot->addComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setVelocity({2, 18});
    });
    Engine::get().loadSceneNow("bench");
    Engine::get().step(2);
    // The object belongs to the scene, so a caller may use the pointer only until its closing
    // Engine::reset.
    return Engine::get().scene().find(ObjectNames::MeshesHolder);
}

void BM_FrameWithFieldColliders(benchmark::State& st) {
    buildField();
    for (auto _ : st) Engine::get().frame(0.02);
    Engine::reset();
}
BENCHMARK(BM_FrameWithFieldColliders)->Unit(benchmark::kMicrosecond);

void BM_OverlapQueries770(benchmark::State& st) {
    buildField();
    PhysicsWorld& w = *PhysicsWorld::of(Engine::get().scene());
    for (auto _ : st) {
        size_t n = 0;
        // The mask 1u << 9 picks the balls' layer and leaves out the cells (10) and the shot (17).
        // A 0.5 query reaches a 0.25 ball up to 0.75 away, so an inner ball finds itself and its
        // six neighbours at about 0.67. The sum goes to DoNotOptimize so that the queries are not
        // dropped as unused.
        for (int i = 0; i < 770; ++i) n += w.overlapCircleAll(cellPos(i).xy(), 0.5f, 1u << 9).size();
        benchmark::DoNotOptimize(n);
    }
    Engine::reset();
}
BENCHMARK(BM_OverlapQueries770)->Unit(benchmark::kMicrosecond);

void BM_MoveParentAndStep(benchmark::State& st) {
    GameObject* meshes = buildField();
    // The argument is in hundredths of a unit: 1 is a nudge of 0.01, 58 is the 0.58 height of a
    // whole row.
    float dy = static_cast<float>(st.range(0)) / 100.0f;
    float sign = 1;
    for (auto _ : st) {
        Vector3 p = meshes->transform().localPosition();
        meshes->transform().setLocalPosition({p.x, p.y + sign * dy, p.z});
        // Turning the direction each time brings the parent back every second iteration, so the
        // field does not drift away over a long run.
        sign = -sign;
        Engine::get().frame(0.02);
    }
    Engine::reset();
}
BENCHMARK(BM_MoveParentAndStep)->Arg(1)->Arg(58)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& st) {
    // Argument 0 measures separate bodies, 1 a single body, with the same shape counts as
    // buildField. The world is built ahead of the timed loop.
    PhysicsBaseline base(st.range(0) ? PhysicsBaseline::Layout::OneBody : PhysicsBaseline::Layout::SeparateBodies, 781,
                         770);
    for (auto _ : st) base.step();
}
BENCHMARK(BM_BareBox2DStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DMoveRowAndStep(benchmark::State& st) {
    PhysicsBaseline base(PhysicsBaseline::Layout::SeparateBodies, 781, 770);
    float sign = 1;
    for (auto _ : st) {
        // One row up, then one row down, as BM_MoveParentAndStep does with argument 58.
        base.moveAll(sign * 0.58f);
        sign = -sign;
        base.step();
    }
}
BENCHMARK(BM_BareBox2DMoveRowAndStep)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bs
