/*
 * Builds small scenes in the TestWorld fixture, runs the engine over them and checks what the
 * physics reports: steps per frame, pointer edges, query results, contact callbacks and body
 * motion. Helpers place static boxes and falling balls, and small behaviours count the callbacks
 * they receive. Many tests put colliders below a transform marked as a physics group root and
 * expect the same answers as from loose colliders. Queries are often made straight after a change,
 * with no step between, so they must see the change by themselves. The layer collision table is
 * set on the class rather than on a world, so a test that changes it has to put it back.
 */
#include <cmath>
#include <limits>
#include <random>

#include "TestWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/input/Input.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bs::test {

namespace {

// Counts the callbacks its object receives, so a test can tell one begin from many stays.
struct ContactLog : Behaviour<ContactLog> {
    int triggerBegin = 0, triggerStay = 0, collisionBegin = 0, collisionStay = 0;
    std::vector<Vector2> points;
    void onTriggerEnter2D(Collider2D&) override { ++triggerBegin; }
    void onTriggerStay2D(Collider2D&) override { ++triggerStay; }
    void onCollisionEnter2D(const Collision2D& c) override {
        ++collisionBegin;
        // Holds the contact points of the latest begin; later stays leave them alone.
        points = c.contacts;
    }
    void onCollisionStay2D(const Collision2D&) override { ++collisionStay; }
};

// The position is local, so below a parent it is in the parent's space. The size is the full width
// and height: a box 1 high at y = 0 has its top at 0.5. There is no Rigidbody2D, so the box stays
// where its transform puts it.
GameObject* box(Scene& s, const std::string& name, Vector3 pos, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = s.create(name, parent);
    o->transform().setLocalPosition(pos);
    o->addComponent<BoxCollider2D>()->setSize(size);
    return o;
}

// A body that falls unless its gravity scale is set to 0. The position is in world space, unlike
// that of box().
GameObject* ball(Scene& s, Vector3 pos, float r = 0.3f) {
    GameObject* o = s.create("ball");
    o->transform().setPosition(pos);
    o->addComponent<CircleCollider2D>()->setRadius(r);
    o->addComponent<Rigidbody2D>();
    return o;
}

// Keeps order and duplicates, so comparing the result also checks the order of the query's hits
// and that none comes twice.
std::vector<std::string> names(const std::vector<Collider2D*>& v) {
    std::vector<std::string> out;
    for (auto* c : v) out.push_back(c->gameObject().name());
    return out;
}

}  // namespace

TEST_F(TestWorld, PhysicsStepsPerFrameFollowTheFixedStep) {
    int total = 0;
    // A frame of 1/60 s is shorter than the 0.02 s step, so none may run two. Sixty frames make
    // one second, which is 50 steps, so ten frames run none.
    for (int i = 0; i < 60; ++i) {
        Engine::get().frame(1.0 / 60.0);
        EXPECT_LE(Engine::get().lastSteps(), 1);
        total += Engine::get().lastSteps();
    }
    EXPECT_EQ(total, 50);
    // 0.05 s holds two steps of 0.02 s, and the remaining 0.01 s is not enough for a third.
    Engine::get().frame(0.05);
    EXPECT_EQ(Engine::get().lastSteps(), 2);
    // Ten seconds would be 500 steps; the cap keeps one slow frame from causing an ever longer
    // one.
    Engine::get().frame(10.0);
    EXPECT_EQ(Engine::get().lastSteps(), Engine::get().maxStepsPerFrame) << "a huge lag is capped";
}

namespace {
// Reads the pointer edges in both places they are offered, per physics step and per frame. Each
// true adds 1, so an edge that is lost or seen twice shows in the totals.
struct EdgeCounter : Behaviour<EdgeCounter> {
    int stepUps = 0, frameUps = 0, stepDowns = 0;
    void fixedUpdate() override {
        stepUps += Input::pointerUpThisStep();
        stepDowns += Input::pointerDownThisStep();
    }
    void update() override { frameUps += Input::pointerUp(); }
};
}  // namespace

TEST_F(TestWorld, PointerEdgesReachExactlyOnePhysicsStepAndItsFrame) {
    auto* e = spawn<EdgeCounter>();
    step();
    // Find a frame that will run no physics step: the edge must wait, not vanish.
    for (int i = 0; i < 10; ++i) {
        // Press and release both arrive before a single frame, so the two edges must survive
        // together although the button is already up again.
        Input::pushPointer(true, {10, 10});
        Input::pushPointer(false, {10, 10});
        Engine::get().frame(1.0 / 60.0);
    }
    step(5);  // frames without a step left some edges waiting
    EXPECT_EQ(e->stepUps, 10);
    EXPECT_EQ(e->stepDowns, 10);
    EXPECT_EQ(e->frameUps, 10);
    // Two steps in one frame: the edge is not doubled.
    Input::pushPointer(true, {1, 1});
    Input::pushPointer(false, {1, 1});
    // Long enough for two steps. If both saw the edge, the count would be 12 instead of 11.
    Engine::get().frame(0.05);
    EXPECT_EQ(e->stepUps, 11);
}

TEST_F(TestWorld, GroupCollidersFollowATurnedMovingParentInQueries) {
    GameObject* field = scene().create("-Meshes");
    field->transform().setPhysicsGroupRoot(true);
    box(scene(), "cell", {1, 0, 0}, {0.4f, 0.4f}, field);
    // Not marked as a group root, so its child takes the path of a loose static collider.
    GameObject* loose = scene().create("holder");
    box(scene(), "static", {0, -3, 0}, {0.4f, 0.4f}, loose);
    EXPECT_EQ(names(Physics2D::overlapCircleAll({1, 0}, 0.1f)), std::vector<std::string>{"cell"});
    // The turn takes the cell from local (1, 0) to (0, 1), and the move by 2 then puts it at (0,
    // 3). No step follows, so the query itself has to notice the moved root.
    field->transform().setLocalRotation(Quaternion::euler(90));
    field->transform().setLocalPosition({0, 2, 0});
    EXPECT_TRUE(Physics2D::overlapCircleAll({1, 0}, 0.1f).empty());
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 3}, 0.1f)), std::vector<std::string>{"cell"});
    loose->transform().setLocalPosition({5, 0, 0});
    EXPECT_EQ(names(Physics2D::overlapCircleAll({5, -3}, 0.1f)), std::vector<std::string>{"static"})
        << "static colliders outside a group follow their parent too";
    // Straight up through the cell at (0, 3). With a half height of 0.2 its lower edge is at 2.8,
    // where the ray enters. The box "static" is at (5, -3) by now, off the line.
    auto hits = Physics2D::linecastAll({0, 0}, {0, 10});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.y, 2.8f, 1e-4);
}

TEST_F(TestWorld, QueriesComeInCreationOrderAndSkipDisabledColliders) {
    // Boxes inside and outside the group are created in turn, so the right order only comes out if
    // the hits of both kinds are merged.
    GameObject* field = scene().create("-Meshes");
    field->transform().setPhysicsGroupRoot(true);
    box(scene(), "a", {0.2f, 0, 0}, {0.3f, 0.3f}, field);
    box(scene(), "b", {-0.2f, 0, 0}, {0.3f, 0.3f});
    box(scene(), "c", {0, 0.2f, 0}, {0.3f, 0.3f}, field);
    GameObject* d = box(scene(), "d", {0, -0.2f, 0}, {0.3f, 0.3f});
    step();
    // Each box starts 0.05 from the origin (centre 0.2 away, half size 0.15), well inside the
    // circle.
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.3f)), (std::vector<std::string>{"a", "b", "c", "d"}));
    // One loose and one grouped collider are switched off, since both kinds must drop out of the
    // queries at once.
    d->getComponent<BoxCollider2D>()->setEnabled(false);
    scene().findPath("-Meshes/a")->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.3f)), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.3f, Layers::bit(3))).size(), 0u) << "layer mask";
    // At y = 0.1 the line crosses b from x = -0.35 and c from x = -0.15, so b comes first.
    auto hits = Physics2D::linecastAll({-5, 0.1f}, {5, 0.1f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "b") << "nearest first";
}

// Circle queries of a group look only at the squares near the probe: they must find exactly
// the colliders a look at every collider finds, as colliders move across squares, grow the
// squares' range, lie far outside it, change layer or go away, below a turned, moved root.
TEST_F(TestWorld, GroupCircleQueriesFindWhatEveryColliderWouldGive) {
    GameObject* field = scene().create("-Meshes");
    field->transform().setPhysicsGroupRoot(true);
    field->transform().setLocalPosition({1.5f, -2, 0});
    field->transform().setLocalRotation(Quaternion::euler(30));
    // A fixed seed repeats the same layout and probes on each run, so a failure can be reproduced
    // from its round and query number.
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    // The radius is kept here so that the expected result is worked out without asking the
    // collider.
    struct Item {
        GameObject* o;
        float r;
    };
    std::vector<Item> items;
    auto add = [&](Vector3 p, float r) {
        // The name is the index in items. Items are later removed from the end only, so the list
        // stays in creation order, the order in which the queries report.
        GameObject* o = scene().create(std::to_string(items.size()), field);
        o->transform().setLocalPosition(p);
        o->addComponent<CircleCollider2D>()->setRadius(r);
        items.push_back({o, r});
    };
    for (int i = 0; i < 150; ++i) add({uni(-3, 3), uni(-6, 6), 0}, uni(0.1f, 0.4f));
    add({2, 2, 0}, 3.0f);      // wider than the squares around a small probe
    add({900, -50, 0}, 0.3f);  // far outside the squares' range
    // Compares the query with a plain loop over all items. The group is turned and moved but not
    // scaled, so the radii hold in world space.
    auto check = [&](int round) {
        for (int q = 0; q < 60; ++q) {
            SCOPED_TRACE(testing::Message() << "round " << round << " query " << q);
            // The first probe of each round goes to the place of the far ball. In round 0 it must
            // find it; round 1 destroys that ball, and from then on the same probe must find
            // nothing.
            Vector2 p = q == 0 ? field->transform().transformPoint({900, -50, 0}).xy()
                               : field->transform().transformPoint({uni(-4, 4), uni(-8, 8), 0}).xy();
            float radius = uni(0.05f, 0.8f);
            std::vector<std::string> want;
            bool edge = false;
            for (auto& it : items) {
                if (it.o->layer() != 0) continue;
                // The gap between the two circles: centre distance less both radii. Zero or below
                // means they overlap. Radii 0.3 and 0.5 with centres 0.7 apart give -0.1, a hit.
                float d = (it.o->transform().position().xy() - p).magnitude() - (it.r + radius);
                // One ball within 0.001 of just touching is enough to drop the whole query, as
                // rounding could put it on either side.
                edge = edge || std::fabs(d) < 1e-3f;
                if (d <= 0) want.push_back(it.o->name());
            }
            if (edge) continue;  // too close to call in floats
            EXPECT_EQ(names(Physics2D::overlapCircleAll(p, radius, Layers::bit(0))), want);
        }
    };
    check(0);
    for (int round = 1; round <= 3; ++round) {
        // Moves every third ball by up to 1 along each axis, enough to carry some into other
        // squares.
        for (size_t i = 0; i < items.size(); i += 3) {
            Vector3 lp = items[i].o->transform().localPosition();
            items[i].o->transform().setLocalPosition({lp.x + uni(-1, 1), lp.y + uni(-1, 1), 0});
        }
        // Balls 7, 14 and 21 go to x = -40, -80 and -120, each further out than the last.
        items[static_cast<size_t>(round * 7)].o->transform().setLocalPosition({-40.0f * round, 30, 0});
        // Leaves layer 0, so the masked query must stop finding it although it has not moved.
        items[static_cast<size_t>(round * 11)].o->setLayer(3);
        // The object goes first, while the list still holds its pointer. The entry must go as
        // well, or check() would read a destroyed object.
        scene().destroy(items.back().o);
        items.pop_back();
        step();
        check(round);
    }
}

// Box2D asserts on a ray without a length; such a cast finds nothing instead.
TEST_F(TestWorld, ALinecastWithoutALengthFindsNothing) {
    box(scene(), "b", {0, 0, 0}, {1, 1});
    step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // No length at all, not-a-number in one or both coordinates, and infinite ends: none gives a
    // usable direction and length.
    const std::pair<Vector2, Vector2> rays[] = {
        {{0, -3}, {0, -3}}, {{0, -3}, {nan, 3}}, {{nan, nan}, {0, 3}}, {{0, -3}, {inf, inf}}, {{-inf, 0}, {inf, 0}}};
    for (const auto& [a, b] : rays) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " to " << b.x << "," << b.y);
        EXPECT_TRUE(Physics2D::linecastAll(a, b).empty());
    }
    // The counterpart: a proper ray through the same box hits, so the empty results above do not
    // come from a missing box.
    EXPECT_EQ(Physics2D::linecastAll({0, -3}, {0, 3}).size(), 1u);
}

TEST_F(TestWorld, ContactBeginOnceThenStay) {
    // The floor has no body of its own, yet its behaviour must be told of the contact just as the
    // ball's is.
    GameObject* floor = box(scene(), "floor", {0, 0, 0}, {10, 1});
    auto* floorLog = floor->addComponent<ContactLog>();
    GameObject* b = ball(scene(), {0, 1.5f, 0});
    auto* ballLog = b->addComponent<ContactLog>();
    // Waits for several stays, so that a begin wrongly repeated while the ball rests would have
    // shown up in the counts.
    runUntil([&] { return ballLog->collisionStay > 5; }, 200);
    EXPECT_EQ(ballLog->collisionBegin, 1);
    EXPECT_EQ(floorLog->collisionBegin, 1);
    EXPECT_GT(floorLog->collisionStay, 5);
    ASSERT_FALSE(ballLog->points.empty());
    // The floor is 1 high around y = 0, so the ball touches it at 0.5.
    EXPECT_NEAR(ballLog->points[0].y, 0.5f, 0.05f);
}

TEST_F(TestWorld, TriggerContactsWithGroupedColliders) {
    GameObject* field = scene().create("-Meshes");
    field->transform().setPhysicsGroupRoot(true);
    GameObject* cell = box(scene(), "cell", {0, 0, 0}, {1, 1}, field);
    // A trigger does not hold the ball up: it falls through, and the stays are counted while the
    // two overlap.
    cell->getComponent<BoxCollider2D>()->setTrigger(true);
    auto* cellLog = cell->addComponent<ContactLog>();
    GameObject* b = ball(scene(), {0, 3, 0});
    auto* ballLog = b->addComponent<ContactLog>();
    runUntil([&] { return cellLog->triggerStay > 2; }, 200);
    // Both sides hear of one begin, though the cell is a collider in a group and the ball a body.
    EXPECT_EQ(cellLog->triggerBegin, 1);
    EXPECT_EQ(ballLog->triggerBegin, 1);
    EXPECT_GT(ballLog->triggerStay, 2);
}

// A group's layer switched off as one answers no query and makes no contact, whatever its
// colliders' own switches say; the group's other layers and other groups go on answering, and
// a record of that layer's changes says it cannot tell where they were.
TEST_F(TestWorld, AGroupLayerSwitchedOffAsOneAnswersNothing) {
    GameObject* field = scene().create("-Meshes");
    field->transform().setPhysicsGroupRoot(true);
    PhysicsWorld& world = *PhysicsWorld::of(scene());
    world.setGroupLayerOn(field->transform(), 3, false);  // before its colliders are placed
    // Spans -2 to 2 both ways, so it covers the origin, the ball and the line cast at y = -1.5,
    // which meets neither of the small boxes.
    GameObject* cell = box(scene(), "cell", {0, 0, 0}, {4, 4}, field);
    cell->setLayer(3);
    cell->getComponent<BoxCollider2D>()->setTrigger(true);
    auto* cellLog = cell->addComponent<ContactLog>();
    box(scene(), "wall", {0, 0.1f, 0}, {0.2f, 0.2f}, field);
    GameObject* other = scene().create("other");
    other->transform().setPhysicsGroupRoot(true);
    // Same layer in another group, to show that the switch belongs to one group and not to the
    // layer everywhere.
    box(scene(), "elsewhere", {0, -0.1f, 0}, {0.2f, 0.2f}, other)->setLayer(3);
    // Starts inside the cell, so a contact would begin right away if the layer were on.
    ball(scene(), {0, 1, 0}, 0.2f);
    const int watch = world.watchChanges(Layers::bit(3));
    std::vector<PhysicsWorld::ChangeBox> changes;
    // Takes the record once before the switch, so that the later call asks about the time since
    // this one.
    world.takeChanges(watch, field->transform(), changes);
    step(3);
    // Puts three queries into one list: the circle over all layers without a prefix, then the
    // line, then the area for layer 3 alone. The area therefore never lists "wall", which is on
    // another layer.
    auto found = [] {
        std::vector<PhysicsWorld::AreaHit> area;
        PhysicsWorld::of(Scene::current())->overlapAreaAll({-0.05f, -0.05f}, {0.05f, 0.05f}, Layers::bit(3), area);
        std::vector<std::string> out = names(Physics2D::overlapCircleAll({0, 0}, 0.15f));
        for (auto& h : Physics2D::linecastAll({-3, -1.5f}, {3, -1.5f})) out.push_back("line " + h.collider->gameObject().name());
        for (auto& h : area) out.push_back("area " + h.collider->gameObject().name());
        return out;
    };
    EXPECT_EQ(found(), (std::vector<std::string>{"wall", "elsewhere", "area elsewhere"}));
    EXPECT_EQ(cellLog->triggerBegin, 0);
    world.setGroupLayerOn(field->transform(), 3, true);
    EXPECT_FALSE(world.takeChanges(watch, field->transform(), changes)) << "every cell came at once";
    // The cell leads the circle's hits because it was created first, and it is the only one the
    // line meets. The queries see it without a step, while the contact needs the step below.
    EXPECT_EQ(found(), (std::vector<std::string>{"cell", "wall", "elsewhere", "line cell", "area cell", "area elsewhere"}));
    step();
    EXPECT_EQ(cellLog->triggerBegin, 1);
    EXPECT_TRUE(cell->getComponent<BoxCollider2D>()->enabled()) << "the colliders' own switches stay";
}

TEST_F(TestWorld, BouncyWallsKeepTheBallsSpeed) {
    GameObject* wall = box(scene(), "wall", {3, 0, 0}, {0.5f, 20});
    // The wall's 1 has to win over the 0 the ball gets below: Box2D uses the larger restitution of
    // two touching shapes.
    wall->getComponent<BoxCollider2D>()->setMaterial(0, 1);
    GameObject* b = ball(scene(), {0, 0, 0});
    b->getComponent<CircleCollider2D>()->setMaterial(0, 0);
    auto* rb = b->getComponent<Rigidbody2D>();
    // Without gravity the ball meets the wall head on, and any vertical speed afterwards would
    // come from the bounce.
    rb->setGravityScale(0);
    step();
    rb->setVelocity({15, 0});
    runUntil([&] { return rb->velocity().x < 0; }, 120);
    EXPECT_NEAR(rb->velocity().x, -15, 0.05);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-3);
}

TEST_F(TestWorld, RigidBodyDrivesItsTransformAndRemovingItLeavesAStaticCollider) {
    GameObject* b = ball(scene(), {0, 5, 0});
    step(30);
    float y = b->transform().position().y;
    EXPECT_LT(y, 5.0f) << "gravity pulls the body and the transform follows";
    // Takes away the body while it is falling. The collider must stay, no longer moved by physics.
    b->removeComponent(b->getComponent<Rigidbody2D>());
    step(30);
    // Had the fall gone on at the speed already gained, the ball would be far more than 0.1 lower
    // by now.
    EXPECT_NEAR(b->transform().position().y, y, 0.1f);
    EXPECT_EQ(names(Physics2D::overlapCircleAll(b->transform().position().xy(), 0.05f)), std::vector<std::string>{"ball"});
}

TEST_F(TestWorld, LayerCollisionTableFiltersContacts) {
    PhysicsWorld::setLayerCollision(3, 4, false);
    GameObject* floor = box(scene(), "floor", {0, 0, 0}, {10, 1});
    floor->setLayer(3);
    GameObject* b = ball(scene(), {0, 1.5f, 0});
    b->setLayer(4);
    auto* log = b->addComponent<ContactLog>();
    step(90);
    EXPECT_EQ(log->collisionBegin, 0);
    // The floor reaches down to -0.5, so a centre below 0 is deep inside it, where a ball resting
    // on top could never be.
    EXPECT_LT(b->transform().position().y, 0.0f) << "falls through a layer it does not meet";
    // Puts the shared table back; otherwise layers 3 and 4 would go on ignoring each other in
    // tests run later in this process.
    PhysicsWorld::setLayerCollision(3, 4, true);
}

}  // namespace bs::test

namespace bs::test {

// Box2D does not move a sleeping body, so changing the gravity scale has to wake it. Otherwise the
// ball would hang where it was created.
TEST_F(TestWorld, sleeping_body_falls_once_given_gravity) {
    GameObject* b = scene().create("ball");
    b->addComponent<CircleCollider2D>()->setRadius(0.3f);
    auto* rb = b->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    step(120);  // long enough for the body to fall asleep
    rb->setGravityScale(1);
    step(30);
    EXPECT_LT(b->transform().position().y, -0.5f);
}

}  // namespace bs::test
