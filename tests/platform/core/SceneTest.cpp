/*
 * Tests the scene's handles, removal, lookups, call order, transforms, templates, routines and
 * timed calls by building small scenes and letting frames pass. A test sets up objects, advances
 * the world with step or runUntil, or runs a single phase such as runFixedUpdates, and compares
 * handles, lists or logs with what it expects. The behaviours defined here write into vectors,
 * often ones owned by the test, so their pointers must be set before the first frame that uses
 * them. Destroyed objects stay until the end of the frame, which is why a step often stands
 * between a destroy and its check.
 */
#include <random>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace bs::test {

namespace {

// The log may stay null, as it does for the one in the template test; the callbacks then record
// nothing, while updates are still counted.
struct Recorder : Behaviour<Recorder> {
    std::vector<std::string>* log = nullptr;
    std::string id;
    int order = 0;
    int updates = 0;
    int executionOrder() const override { return order; }
    void awake() override { if (log) log->push_back(id + ":awake"); }
    void start() override { if (log) log->push_back(id + ":start"); }
    void update() override { ++updates; }
    void onDestroy() override { if (log) log->push_back(id + ":destroy"); }
};

/// Records the order of updates; can switch another component's updates from its own.
struct Ticker : Behaviour<Ticker> {
    // Must point to a vector before the first update, since update writes through it without a
    // check.
    std::vector<std::string>* log = nullptr;
    std::string id;
    // Switched on again at every update of this component, after its own id is logged, so the log
    // shows whether the woken one still ran in the same frame.
    Ticker* wakes = nullptr;
    void update() override {
        log->push_back(id);
        if (wakes) wakes->setUpdating(true);
    }
};

// Holds one handle to an object and one to a component. remapRefs passes both to the remapper,
// which is how a copy's handles come to point at the copy's own parts.
struct Holder : Behaviour<Holder> {
    Ref<GameObject> child;
    Ref<Recorder> rec;
    void remapRefs(RefRemapper& r) override {
        r(child);
        r(rec);
    }
};

}  // namespace

TEST_F(TestWorld, HandlesReadEmptyAfterRemovalAtEndOfFrame) {
    GameObject* parent = scene().create("parent");
    GameObject* child = scene().create("child", parent);
    Ref<GameObject> hp = parent->ref(), hc = child->ref();
    std::vector<Ref<GameObject>> list{hp, hc};
    scene().destroy(parent);
    EXPECT_FALSE(hp.empty()) << "removal waits for the end of the frame";
    step();
    EXPECT_TRUE(hp.empty());
    EXPECT_TRUE(hc.empty()) << "children go with their parent";
    EXPECT_TRUE(hp == nullptr);
    EXPECT_TRUE(list[0] == Ref<GameObject>());
    EXPECT_EQ(scene().find("child"), nullptr);
}

TEST_F(TestWorld, DelayedRemovalWaitsItsTime) {
    GameObject* o = scene().create("late");
    Ref<GameObject> h = o->ref();
    // Queued after a later one, a sooner removal still goes at its own time; the one after
    // waits for its own.
    Ref<GameObject> last = scene().create("last")->ref();
    // The removals are queued as 0.8, 0.5 and 0.2 seconds, the reverse of the order in which they
    // fall due, so a queue handled strictly from the front would hold back the sooner ones.
    scene().destroy(last.get(), 0.8f);
    scene().destroy(o, 0.5f);
    Ref<GameObject> soon = scene().create("soon")->ref();
    scene().destroy(soon.get(), 0.2f);
    runUntil([&] { return soon.empty(); }, 100);
    EXPECT_GE(Time::time(), 0.2f);
    EXPECT_LT(Time::time(), 0.3f);
    // Stops just short of the due time to see the object still there. From 0.48 the limit of 5
    // frames, about 0.08 seconds, is enough to pass 0.5.
    runUntil([] { return Time::time() >= 0.48f; }, 100);
    EXPECT_FALSE(h.empty());
    runUntil([&] { return h.empty(); }, 5);
    EXPECT_TRUE(h.empty());
    EXPECT_GE(Time::time(), 0.5f);
    EXPECT_FALSE(last.empty());
    runUntil([&] { return last.empty(); }, 100);
    EXPECT_GE(Time::time(), 0.8f);
}

TEST_F(TestWorld, LookupsByNameTagLayerPathAndActiveFlag) {
    GameObject* canvas = scene().create("Canvas");
    GameObject* panel = scene().create("PreTutorial", canvas);
    GameObject* play = scene().create("Play", panel);
    play->setTag("btn");
    play->setLayer(5);
    GameObject* other = scene().create("Other");
    other->setTag("btn");
    EXPECT_EQ(scene().findPath("Canvas/PreTutorial/Play"), play);
    EXPECT_EQ(canvas->transform().find("PreTutorial/Play"), &play->transform());
    EXPECT_EQ(scene().findGameObjectsWithTag("btn"), (std::vector<GameObject*>{play, other}));
    EXPECT_EQ(scene().objectsOnLayer(5), (std::vector<GameObject*>{play}));
    panel->setActive(false);
    EXPECT_EQ(scene().find("Play"), nullptr) << "inactive objects are hidden from name lookups";
    EXPECT_EQ(scene().findGameObjectsWithTag("btn"), (std::vector<GameObject*>{other}));
    EXPECT_NE(canvas->transform().find("PreTutorial/Play"), nullptr) << "child paths still reach inactive children";
}

// The scene keeps its objects per layer and per tag: lookups must give what a walk over every
// object gives, in creation order, through layer and tag changes, copies, hiding and removals
// (a few at a time and many at once).
TEST_F(TestWorld, LayerAndTagLookupsMatchAWalkOverTheScene) {
    const std::vector<std::string> tags{"Untagged", "Red", "Blue"};
    // Compares the kept lists with a plain walk, whose filter is the rule for the lookups: not
    // marked for removal, right layer or tag, and active together with its parents.
    auto check = [&] {
        for (int layer = 0; layer < 4; ++layer) {
            std::vector<GameObject*> walk;
            for (auto& o : scene().objects())
                if (!o->markedForDestroy() && o->layer() == layer && o->activeInHierarchy()) walk.push_back(o.get());
            EXPECT_EQ(scene().objectsOnLayer(layer), walk) << "layer " << layer;
        }
        for (auto& tag : tags) {
            std::vector<GameObject*> walk;
            for (auto& o : scene().objects())
                if (!o->markedForDestroy() && o->tag() == tag && o->activeInHierarchy()) walk.push_back(o.get());
            EXPECT_EQ(scene().findGameObjectsWithTag(tag), walk) << "tag " << tag;
            EXPECT_EQ(scene().findWithTag(tag), walk.empty() ? nullptr : walk.front()) << "tag " << tag;
        }
    };
    // A fixed seed repeats the same changes on every run. Taking remainders of the raw numbers
    // keeps them equal across standard libraries, which the standard's distributions do not
    // promise.
    std::mt19937 g(7);
    GameObject* tmpl = scene().create("template");
    tmpl->setLayer(2);
    tmpl->setTag("Red");
    scene().create("child", tmpl)->setTag("Blue");
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // Collected before the new objects are made, so those keep their first state for this
        // round. The template is left out and lives through the rounds; its child is not, and may
        // be changed or removed.
        std::vector<GameObject*> all;
        for (auto& o : scene().objects())
            if (!o->markedForDestroy() && o.get() != tmpl) all.push_back(o.get());
        for (int k = 0; k < 6; ++k) scene().create("o")->setLayer(static_cast<int>(g() % 4));
        // Cases 0 to 3 change an object and 4 to 7 leave it alone. A parent destroyed here may
        // take along a child that comes later in the list; the pointer still holds because removal
        // waits for the step.
        for (GameObject* o : all) {
            switch (g() % 8) {
                case 0: o->setLayer(static_cast<int>(g() % 4)); break;
                case 1: o->setTag(tags[g() % tags.size()]); break;
                case 2: scene().destroy(o); break;
                case 3: o->setActive(!o->activeSelf()); break;
                default: break;
            }
        }
        scene().instantiate(*tmpl);
        // Checked before the step, while destroyed objects are still in the scene and merely
        // marked, and again after it, when they are gone.
        check();
        step();
        check();
    }
    for (GameObject* o : scene().objectsOnLayer(2)) scene().destroy(o);  // many at once
    step();
    check();
}

TEST_F(TestWorld, StartOrderFollowsExecutionOrderThenCreation) {
    static std::vector<std::string> log;  // outlives the scene, whose removal still logs
    log.clear();
    auto* a = spawn<Recorder>("a");
    a->log = &log, a->id = "a", a->order = 5;
    auto* b = spawn<Recorder>("b");
    b->log = &log, b->id = "b", b->order = -1;
    auto* c = spawn<Recorder>("c");
    c->log = &log, c->id = "c", c->order = 5;
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:start", "c:start"}));
    EXPECT_EQ(a->updates, 1);
    a->setEnabled(false);
    step();
    EXPECT_EQ(a->updates, 1) << "a disabled component gets no frame calls";
}

TEST_F(TestWorld, PassedOverUpdatesComeBackInTheirPlace) {
    // Can be a local here, unlike the log above: Ticker writes to it in update alone, so tearing
    // down the scene afterwards does not touch it.
    std::vector<std::string> log;
    std::vector<Ticker*> t;
    for (const char* id : {"a", "b", "c"}) {
        t.push_back(scene().create(id)->addComponent<Ticker>());
        t.back()->log = &log;
        t.back()->id = id;
    }
    step();
    t[1]->setUpdating(false);
    t[2]->setUpdating(false);
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Switched back on by an earlier update of the same frame: updated in that frame, in order.
    t[0]->wakes = t[2];
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    t[1]->setUpdating(true);
    scene().destroy(&t[0]->gameObject());
    // This step carries out the removal and its log is thrown away, as the object going may still
    // have updated in it.
    step();
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"})) << "a removal leaves the others in order";
}

namespace {
/// Logs its physics steps; can switch another component on from its own.
struct Stepper : Behaviour<Stepper> {
    std::vector<int>* log = nullptr;
    int id = 0;
    Stepper* enables = nullptr;
    void fixedUpdate() override {
        log->push_back(id);
        if (enables) enables->setEnabled(true);
    }
};
}  // namespace

TEST_F(TestWorld, FewSwitchedOnAmongManyAreFoundInOrder) {
    // Long runs of components that are passed over, with a few on between them.
    std::vector<std::string> log;
    std::vector<Ticker*> t;
    for (int i = 0; i < 30; ++i) {
        t.push_back(spawn<Ticker>());
        t.back()->log = &log;
        t.back()->id = std::to_string(i);
        if (i != 0 && i != 29) t.back()->setUpdating(false);
    }
    // The step below already lets 0 switch 20 on, so the run after it finds 0, 20 and 29 on and
    // must pass over the 19 and the 8 between them.
    t[0]->wakes = t[20];
    step();
    log.clear();
    scene().runUpdates();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "20", "29"}));

    std::vector<int> steps;
    std::vector<Stepper*> s;
    for (int i = 0; i < 20; ++i) {
        s.push_back(spawn<Stepper>());
        s.back()->log = &steps;
        s.back()->id = i;
    }
    step();
    for (int i = 0; i < 20; ++i)
        if (i != 3 && i != 17) s[static_cast<size_t>(i)]->setEnabled(false);
    steps.clear();
    scene().runFixedUpdates();
    EXPECT_EQ(steps, (std::vector<int>{3, 17})) << "disabled components miss their steps";
    s[3]->enables = s[12];
    steps.clear();
    scene().runFixedUpdates();
    EXPECT_EQ(steps, (std::vector<int>{3, 12, 17})) << "switched on by an earlier step of the same round";
    scene().destroy(&s[3]->gameObject());
    s[0]->setEnabled(true);
    step();
    steps.clear();
    scene().runFixedUpdates();
    EXPECT_EQ(steps, (std::vector<int>{0, 12, 17})) << "a removal leaves the others in order";
}

TEST_F(TestWorld, TransformsComposeWithTurnedAndScaledParents) {
    GameObject* p = scene().create("p");
    GameObject* c = scene().create("c", p);
    p->transform().setLocalPosition({1, 2, 0});
    p->transform().setLocalRotation(Quaternion::euler(90));
    p->transform().setLocalScale({2, 2, 1});
    c->transform().setLocalPosition({1, 0, 0});
    // Scale, then turn, then shift: the child's (1, 0) becomes (2, 0), the quarter turn makes that
    // (0, 2), and the parent's place at (1, 2) brings it to (1, 4).
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    EXPECT_NEAR(c->transform().angleZ(), 90, 1e-3);
    c->transform().setParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().y, 4, 1e-5) << "re-parenting keeps the world position";
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
    // The local numbers (1, 4) now count from the parent again, which moves the child in the world
    // to (-7, 4).
    c->transform().setParent(&p->transform(), false);
    EXPECT_NEAR(c->transform().localPosition().y, 4, 1e-5) << "or keeps the local one";
}

TEST_F(TestWorld, TemplateCopiesPointIntoTheCopyAndSeeTemplateChanges) {
    GameObject* tmpl = Templates::make("thing", [](GameObject& root, Scene& h) {
        GameObject* part = h.create("part", &root);
        auto* rec = part->addComponent<Recorder>();
        auto* holder = root.addComponent<Holder>();
        holder->child = part->ref();
        holder->rec = part->getRef<Recorder>();
        (void)rec;
    });
    tmpl->transform().setLocalScale({0.67f, 0.58f, 1});  // run-time change to the template
    GameObject* copy = scene().instantiate(*tmpl, {3, 4, 0}, Quaternion::identity());
    auto* h = copy->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    // Both handles were set to the template's part; in the copy they must name the copy's own
    // child and its Recorder, which depends on Holder::remapRefs.
    EXPECT_EQ(h->child.get(), &copy->transform().child(0)->gameObject());
    EXPECT_EQ(h->rec.get(), copy->transform().child(0)->gameObject().getComponent<Recorder>());
    EXPECT_EQ(copy->transform().localScale(), Vector3(0.67f, 0.58f, 1));
    EXPECT_EQ(copy->transform().position(), Vector3(3, 4, 0));
    Templates::clearInstances();
}

TEST_F(TestWorld, ARedefinedTemplateIsBuiltByItsNewBuilder) {
    // Content registered again (another settings file, a test's own stand-in) must not be
    // hidden by a copy the old builder made.
    Templates::define("Test/redefined", [](GameObject& root, Scene&) { root.setTag("old"); });
    // This get makes the old builder run, so there is a built copy for the new definition to
    // replace. Without it the last checks would pass even if define kept stale copies.
    ASSERT_NE(Templates::get("Test/redefined"), nullptr);
    EXPECT_EQ(Templates::get("Test/redefined")->tag(), "old");
    Templates::define("Test/redefined", [](GameObject& root, Scene&) { root.setTag("new"); });
    ASSERT_NE(Templates::get("Test/redefined"), nullptr);
    EXPECT_EQ(Templates::get("Test/redefined")->tag(), "new");
    EXPECT_EQ(Templates::get("Test/redefined"), Templates::get("Test/redefined")) << "built once per definition";
}

// ---- routines ----

namespace {
struct Waiter : Behaviour<Waiter> {
    std::vector<std::pair<std::string, long>> marks;
    Routine waitSeconds(double s) {
        marks.push_back({"begin", Time::frameCount()});
        co_await wait(s);
        marks.push_back({"after", Time::frameCount()});
    }
    Routine waitKinds() {
        co_await nextFrame();
        marks.push_back({"next", Time::frameCount()});
        co_await endOfFrame();
        marks.push_back({"end", Time::frameCount()});
        co_await nextPhysicsStep();
        marks.push_back({"step", Time::frameCount()});
    }
    // Has no end of its own: it goes on until the object is removed or deactivated, and it writes
    // to the component's marks each time it resumes.
    Routine forever() {
        for (;;) {
            co_await nextFrame();
            marks.push_back({"tick", Time::frameCount()});
        }
    }
};
}  // namespace

TEST_F(TestWorld, RoutineRunsAtOnceToItsFirstWaitAndTinyWaitLastsOneFrame) {
    auto* w = spawn<Waiter>();
    step();
    long f = Time::frameCount();
    w->waitSeconds(0.00001);
    ASSERT_EQ(w->marks.size(), 1u) << "runs at once up to the first wait";
    step();
    ASSERT_EQ(w->marks.size(), 2u);
    EXPECT_EQ(w->marks[1].second, f + 1);
}

TEST_F(TestWorld, SecondsResumeAtTheFirstFrameAtOrAfterTheirTime) {
    auto* w = spawn<Waiter>();
    step();
    double t0 = Time::timeD();
    w->waitSeconds(0.1);  // 6 frames of 1/60 s
    runUntil([&] { return w->marks.size() == 2; }, 20);
    ASSERT_EQ(w->marks.size(), 2u);
    // Six frames of 1/60 add up to 0.1 just up to rounding, so 1e-9 is allowed below. The upper
    // bound says the routine resumes less than a frame late.
    EXPECT_GE(Time::timeD() + 1e-9, t0 + 0.1);
    EXPECT_LT(Time::timeD(), t0 + 0.1 + 1.0 / 60.0);
}

TEST_F(TestWorld, RoutineWaitKinds) {
    auto* w = spawn<Waiter>();
    step();
    long f = Time::frameCount();
    w->waitKinds();
    runUntil([&] { return w->marks.size() == 3; }, 10);
    ASSERT_EQ(w->marks.size(), 3u);
    EXPECT_EQ(w->marks[0].second, f + 1);
    EXPECT_EQ(w->marks[1].second, f + 1) << "end of the same frame";
    // The wait for a physics step begins at the end of frame f + 1, so f + 2 is the earliest it
    // can resume; later is allowed.
    EXPECT_GE(w->marks[2].second, f + 2);
}

TEST_F(TestWorld, RoutinesEndWithTheirObjectNotWithADisabledComponent) {
    auto* w = spawn<Waiter>();
    step();
    w->forever();
    w->setEnabled(false);
    step(3);
    EXPECT_EQ(w->marks.size(), 3u) << "a disabled component's routines go on";
    w->gameObject().setActive(false);
    step(3);
    EXPECT_EQ(w->marks.size(), 3u) << "deactivating ends them";
    auto* w2 = spawn<Waiter>();
    step();
    w2->forever();
    // Ended before its first tick. A count of 0 afterwards shows that neither this routine nor the
    // one deactivated above is still queued.
    scene().destroy(&w2->gameObject());
    step(3);
    EXPECT_EQ(scene().scheduler().waitingCount(), 0u);
}

namespace {
/// Logs its id at every wait of its kind, for ever.
struct KindWaiter : Behaviour<KindWaiter> {
    std::vector<std::string>* log = nullptr;
    std::string id;
    Routine loop(WakeKind kind) {
        for (;;) {
            // The wait in seconds is 0.001, less than a frame, so a routine of any of the three
            // kinds logs once a frame and a single step shows the whole order.
            if (kind == WakeKind::EndOfFrame) co_await endOfFrame();
            else if (kind == WakeKind::NextFrame) co_await nextFrame();
            else co_await wait(0.001);
            log->push_back(id);
        }
    }
};
}  // namespace

TEST_F(TestWorld, RoutinesOfOtherKindsAndObjectsGoOnInOrderWhenSomeEnd) {
    std::vector<std::string> log;
    std::vector<KindWaiter*> w;
    const WakeKind kinds[] = {WakeKind::EndOfFrame, WakeKind::NextFrame, WakeKind::Seconds};
    for (int i = 0; i < 6; ++i) {
        w.push_back(spawn<KindWaiter>());
        w.back()->log = &log;
        w.back()->id = std::to_string(i);
    }
    step();
    for (int i = 0; i < 6; ++i) w[static_cast<size_t>(i)]->loop(kinds[i % 3]);
    step();
    log.clear();
    step();
    // Next frame, then seconds, then the end of the frame; each kind in the order it began.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "4", "2", "5", "0", "3"}));
    scene().destroy(&w[1]->gameObject());
    scene().destroy(&w[3]->gameObject());
    step();
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"4", "2", "5", "0"}));
    EXPECT_EQ(scene().scheduler().waitingCount(), 4u);
}

namespace {
struct Caller : Behaviour<Caller> {
    int calls = 0;
    void ping() { ++calls; }
};
}  // namespace

TEST_F(TestWorld, TimedCallsOnceRepeatingAndCancelled) {
    auto* c = spawn<Caller>();
    c->invoke(&Caller::ping, 0.1f);
    // 0.1 seconds is 6 frames: no call may come within 5 and one must have come after 7, which
    // leaves room for rounding at the sixth. The next 20 frames show it does not repeat.
    step(5);
    EXPECT_EQ(c->calls, 0);
    step(2);
    EXPECT_EQ(c->calls, 1);
    step(20);
    EXPECT_EQ(c->calls, 1);
    c->invokeRepeating(&Caller::ping, 0.0f, 0.1f);
    // The condition is never true, so all 31 frames run. Calls at 0, 0.1 and so on up to 0.5 would
    // bring the count from 1 to about 7; asking for 5 leaves slack.
    runUntil([] { return false; }, 31);  // about half a second
    EXPECT_GE(c->calls, 5);
    EXPECT_TRUE(c->isInvoking(&Caller::ping));
    c->cancelInvoke(&Caller::ping);
    int n = c->calls;
    step(30);
    EXPECT_EQ(c->calls, n);
}

}  // namespace bs::test
