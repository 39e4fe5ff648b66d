/*
 * Plays a real level and checks what lives around the field: bugs, pots, butterflies and bonuses.
 * Most tests start with play(1), place a ball or creature, run frames until something happens, and
 * read the outcome from the level's list of scored events, which shows both what paid and how
 * much. Sounds are checked through a recording device that a test installs and removes itself.
 * Some of the state is static in mainscript, so tests set it explicitly before relying on it.
 */
#include <algorithm>
#include <numeric>

#include "GameWorld.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIText.h"
#include "scenery/Bug.h"
#include "scenery/Pot.h"
#include "scenery/bonus.h"
#include "scenery/butterfly.h"
#include "scenery/creatorButterFly.h"

namespace bs::test {

// Finders and counters for the level's objects. Most are static, so that lambdas without captures,
// as passed to runUntil, can call them.
class Creatures : public GameWorld {
protected:
    static Scene& scene() { return Engine::get().scene(); }
    // Gives null when no such pot exists; the tests use the result unchecked, so the number has to
    // name a pot of the level.
    static Pot* pot(int i) {
        GameObject* o = scene().findPath("CanvasPots/Pot" + std::to_string(i));
        return o ? o->getComponent<Pot>() : nullptr;
    }
    static void openPots() { scene().findPath("CanvasPots/Black")->setActive(false); }
    /// A red ball falling straight down from `at`.
    GameObject* drop(Vector2 at) {
        // The velocity is cleared after StartFall, not before, so that the ball starts at rest
        // whatever StartFall did to it.
        GameObject* o = builder()->createBall({at.x, at.y, 0}, BallColor::red, false, 1);
        o->getComponent<ball>()->StartFall();
        o->getComponent<Rigidbody2D>()->setVelocity({0, 0});
        return o;
    }
    static std::vector<Bug*> bugs() { return scene().findObjectsOfType<Bug>(); }
    // A bug's collider is a trigger until the bug has landed, and only then can a ball bump into
    // it.
    static bool seated(const Bug* b) { return !b->getComponent<CircleCollider2D>()->isTrigger(); }
    static GameObject* newBug() {
        return scene().instantiate(*Templates::get("Scene/bug"), {0, -3, 0}, Quaternion::identity());
    }
    // A bug in its place is a child of that slot, so atLeast 1 counts the taken places and atLeast
    // 2 the shared ones.
    static int slotsHolding(size_t atLeast) {
        int n = 0;
        for (Transform* slot : scene().find("Spiders")->transform().children())
            n += slot->childCount() >= atLeast;
        return n;
    }
    // Read before an action, this is also the index of the first event the action will add.
    static size_t events() { return ms()->scored.size(); }
    static int potPoints() {
        int n = 0;
        for (auto& e : ms()->scored)
            if (e.what == "pot")
                n += e.points;
        return n;
    }
};

TEST_F(Creatures, ANewBugTakesItsColourFromTheCombo) {
    play(1);
    // The cases agree with this rule: a multiple of five gives 2, any other multiple of three
    // gives 1, the rest 0. At 15 five wins over three, and a combo of 0 counts as neither.
    struct Case {
        int combo, color;
    } cases[] = {{0, 0}, {1, 0}, {3, 1}, {5, 2}, {6, 1}, {10, 2}, {15, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.combo);
        // Set before the bug is made, since the colour is checked right after creation, without a
        // frame in between.
        ms()->_ComboCount = c.combo;
        GameObject* o = newBug();
        EXPECT_EQ(o->getComponent<Bug>()->color, c.color);
        EXPECT_EQ(o->getComponent<SpriteRenderer>()->sprite, "bug_" + std::to_string(c.color));
        scene().destroy(o);
        step();
    }
}

TEST_F(Creatures, BugsNeverShareAPlaceAndASeventhHasNone) {
    play(1);
    ASSERT_EQ(bugs().size(), 2u);
    // The level starts with two bugs, so the taken places go 3, 4, 5, 6 and then all are full.
    for (int i = 0; i < 4; ++i) {
        newBug();
        step();
        EXPECT_EQ(slotsHolding(2), 0) << "two bugs in one place";
        EXPECT_EQ(slotsHolding(1), 3 + i);
    }
    // A Ref turns empty when its object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> extra = newBug()->ref();
    step();
    EXPECT_FALSE(extra.get()) << "no free place: the bug goes away";
    EXPECT_EQ(bugs().size(), 6u);
    EXPECT_EQ(slotsHolding(2), 0);
}

TEST_F(Creatures, ABumpPaysByColourAndByTheBallsBugCount) {
    play(1);
    ASSERT_TRUE(runUntil([] { return bugs().size() == 2 && seated(bugs()[0]) && seated(bugs()[1]); }, 400))
        << "the first bugs land and turn solid";
    Bug* bug = bugs()[0];
    // For a ball's first bug the points are 25, 50 and 75 for colours 0, 1 and 2. Colour 2 also
    // drops to 1 after the bump.
    struct Case {
        int color, hitsBefore, points, colorAfter;
    } cases[] = {
        {0, 0, 25, 0},                 // a ball's first bug
        {0, 1, 50, 0},                 // its second
        {0, 2, 50, 0},                 // the count stops at two
        {1, 0, 50, 1}, {2, 0, 75, 1},  // and it drops a ball
    };
    for (auto& c : cases) {
        // Packs the case into one number: 20 is colour 2 with no bugs hit before.
        SCOPED_TRACE(c.color * 10 + c.hitsBefore);
        step(30);  // the bump is over
        bug->ChangeColor(c.color);
        Vector3 at = bug->transform().position();
        GameObject* b = drop({at.x, at.y + 0.8f});
        // Gives the ball its history, so a second or third bug can be tested with a single bump.
        b->getComponent<ball>()->HitBug1(c.hitsBefore);
        size_t before = events();
        // Taken after the test ball was dropped, so that ball is already counted and the
        // difference shows only what the bug let go.
        int fallingBefore = fallingBalls();
        ASSERT_TRUE(runUntil([&] { return events() > before; }, 60));
        EXPECT_EQ(ms()->scored[before].what, "bug");
        EXPECT_EQ(ms()->scored[before].points, c.points);
        EXPECT_EQ(bug->color, c.colorAfter);
        EXPECT_EQ(fallingBalls() - fallingBefore, c.color == 2 ? 1 : 0) << "balls dropped by the bug";
        // Clears the test ball and any ball the bug dropped; left falling, they could score or
        // bump during the next case.
        for (auto& o : scene().objects())
            if (auto* fb = o->getComponent<ball>(); fb && fb->falling)
                scene().destroy(o.get());
        step();
    }
}

TEST_F(Creatures, APotTakesABallOnceAndPaysItsValueTimesTheMultiplier) {
    play(1);
    openPots();
    step();
    for (int doubled : {1, 2}) {
        SCOPED_TRACE(doubled);
        mainscript::doubleScore = doubled;
        step();
        // The labels show the value already multiplied: pot 1 reads 10, then 20 once the score is
        // doubled.
        EXPECT_EQ(pot(1)->label->text, std::to_string(10 * doubled));
        EXPECT_EQ(pot(3)->label->text, std::to_string(50 * doubled));
        // Straight onto the edge between the first two pots: it touches both in one step.
        auto mouth = [](int i) { return pot(i)->getComponent<Collider2D>()->worldCenter().x; };
        // Halfway between the two centres, so the test does not depend on where the pots stand.
        float edge = (mouth(1) + mouth(2)) * 0.5f;
        int score = mainscript::Score();
        size_t before = events();
        GameObject* b = drop({edge, -4.5f});
        Ref<GameObject> ref = b->ref();
        ASSERT_TRUE(runUntil([&] { return !ref.get(); }, 120)) << "the pot swallows the ball";
        // Leaves time for a second payment to appear, so that the single event below really means
        // the ball paid once.
        step(10);
        ASSERT_EQ(events(), before + 1);
        const auto& e = ms()->scored.back();
        EXPECT_EQ(e.what, "pot");
        // Either pot may win the ball, so both values pass: 10 or 20, and 20 or 40 when doubled.
        EXPECT_TRUE(e.points == 10 * doubled || e.points == 20 * doubled) << e.points;
        EXPECT_EQ(mainscript::Score() - score, e.points);
    }
}

TEST_F(Creatures, PotsSitOnTheBottomEdgeOfEveryScreen) {
    play(1);
    Camera* cam = Camera::main();
    GameObject* row = scene().find("CanvasPots");
    for (float size : {7.1f, 8.1f, 6.4f}) {
        SCOPED_TRACE(size);
        cam->orthographicSize = size;
        step();
        // The orthographic size is half the view's height, so this is the lower edge: with the
        // camera at y 0 and size 7.1, the row sits at -7.1.
        EXPECT_FLOAT_EQ(row->transform().position().y, cam->transform().position().y - size);
    }
}

TEST_F(Creatures, CoveredPotsLetBallsFallOutOfTheScreen) {
    play(1);  // a hanging field: the pots keep their lids until the win
    int score = mainscript::Score();
    // Dropped over a pot's own centre, so only the lid can keep it from scoring.
    GameObject* b = drop({pot(3)->getComponent<Collider2D>()->worldCenter().x, -4.5f});
    Ref<GameObject> ref = b->ref();
    ASSERT_TRUE(runUntil([&] { return !ref.get(); }, 400)) << "removed once out of the screen";
    EXPECT_EQ(mainscript::Score(), score);
    EXPECT_TRUE(ms()->scored.empty());
}

TEST_F(Creatures, PotAndBugSoundsAreLimited) {
    RecordingAudio& rec = RecordingAudio::installNew();
    play(1);
    auto count = [&](const char* name) {
        return std::count(rec.played().begin(), rec.played().end(), std::string(name));
    };
    rec.clear();
    for (int i = 0; i < 4; ++i)
        pot(2)->PlaySplash({0, 0, 0});
    EXPECT_EQ(count("pops"), 3) << "the fourth within 0.2 s is silent";
    // At 60 frames a second 15 frames are 0.25 s, just past the limit.
    step(15);
    pot(2)->PlaySplash({0, 0, 0});
    EXPECT_EQ(count("pops"), 4) << "the limit lasts 0.2 s";

    GameObject* b = drop({0, 3});
    // The collision is filled in by hand and passed straight to the handler, so all five hits fall
    // at the same moment without physics.
    Collision2D hit;
    hit.gameObject = b;
    Bug* bug = bugs()[0];
    rec.clear();
    for (int i = 0; i < 5; ++i)
        bug->onCollisionEnter2D(hit);
    EXPECT_EQ(count("bug"), 4) << "the fifth within 0.3 s is silent";
    step(20);
    bug->onCollisionEnter2D(hit);
    EXPECT_EQ(count("bug"), 5);
    // Takes the recorder out again, so that later tests do not play into it.
    AudioDevice::install(nullptr);
}

TEST_F(Creatures, ButterfliesCrossAndLeaveTheScreen) {
    play(1);
    auto* maker = scene().find("Creator")->getComponent<creatorButterFly>();
    struct Case {
        // Side 1 starts at the right and flies left; -1 is the mirror image. Arcade mode changes
        // only the speed.
        int side;
        bool arcade;
        float startX, dirX;
    } cases[] = {{1, false, 3, -1}, {-1, false, -3, 1}, {1, true, 3, -1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.side * 10 + c.arcade);
        // Flies the level has already sent out would break the count of exactly one below.
        for (butterfly* f : scene().findObjectsOfType<butterfly>())
            scene().destroy(&f->gameObject());
        step();
        ms()->arcadeMode = c.arcade;
        maker->createButterFly(c.side);
        step();
        auto flies = scene().findObjectsOfType<butterfly>();
        ASSERT_EQ(flies.size(), 1u);
        Ref<GameObject> fly = flies[0]->gameObject().ref();
        EXPECT_NEAR(fly->transform().position().x, c.startX, 0.2f);
        EXPECT_EQ(fly->getComponentInChildren<SpriteRenderer>()->flipX, c.side != 1) << "mirrored from the left";
        double t0 = Time::timeD();
        step(12);
        // Multiplying by the direction makes the distance positive for both sides.
        float moved = (fly->transform().position().x - c.startX) * c.dirX;
        // Uses the time that really passed. For 0.2 s this is 18 * 0.2 = 3.6 units, or 1.08 in
        // arcade mode, far enough apart for the tolerance of 0.5.
        float expected = 18 * static_cast<float>(Time::timeD() - t0) * (c.arcade ? 0.3f : 1.0f);
        EXPECT_NEAR(moved, expected, 0.5f);
        float lastX = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                if (!fly.get())
                    return true;
                // Remembered on each frame, because the position cannot be read once the fly is
                // gone.
                lastX = fly->transform().position().x;
                return false;
            },
            600));
        EXPECT_LT(std::fabs(lastX), 4.5f) << "removed as soon as it leaves the band";
    }
    ms()->arcadeMode = false;
}

TEST_F(Creatures, TheLianaBonusOnlySwitchesTheLianaOn) {
    RecordingAudio& rec = RecordingAudio::installNew();
    play(1);
    GameObject* shot = ms()->catapultBall();
    ASSERT_NE(shot, nullptr);
    auto* shotBall = shot->getComponent<ball>();
    auto* shotCollider = shot->getComponent<CircleCollider2D>();
    struct Case {
        const char* kind;
        bool inFlight, lianaBefore, lianaAfter, taken;
    } cases[] = {
        {"bonus_liana", true, false, true, true},
        {"bonus_liana", true, true, true, true},  // already on: it stays on
        {"bonus_liana", false, false, false, false},
        {"bonus_score", true, false, false, true},  // grants nothing
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.inFlight ? " flying" : " waiting") + (c.lianaBefore ? " on" : " off"));
        // SwitchLianaBoost flips the state, so it is called only when the state differs from what
        // the case needs.
        if (mainscript::ElectricBoost != c.lianaBefore)
            ms()->SwitchLianaBoost();
        GameObject* o = scene().instantiate(*Templates::get("Scene/" + std::string(c.kind)));
        int score = mainscript::Score();
        rec.clear();
        // setTarget marks the ball as shot; a ball still waiting in the catapult must not collect
        // anything.
        shotBall->setTarget = c.inFlight;
        o->getComponent<bonus>()->onTriggerEnter2D(*shotCollider);
        shotBall->setTarget = false;
        EXPECT_EQ(mainscript::ElectricBoost, c.lianaAfter);
        EXPECT_EQ(ms()->ElectricLiana->activeSelf(), c.lianaAfter);
        // The bonus still exists right after it is taken and disappears with the next step, so the
        // Ref has to be made before that step.
        Ref<GameObject> ref = o->ref();
        step();
        EXPECT_EQ(!ref.get(), c.taken);
        EXPECT_EQ(std::count(rec.played().begin(), rec.played().end(), std::string("hit")), c.taken ? 1 : 0);
        EXPECT_EQ(mainscript::Score(), score);
        if (ref.get())
            scene().destroy(ref.get());
        step();
    }
    // ElectricBoost is static and would stay on for the next test.
    if (mainscript::ElectricBoost)
        ms()->SwitchLianaBoost();
    AudioDevice::install(nullptr);
}

TEST_F(Creatures, AnEarlyWinPaysAtLeastTheSmallestPotForEveryMoveLeft) {
    play(1);
    // Read before the win, so that it holds what the player had left at that moment.
    const int movesLeft = static_cast<int>(LevelData::LimitAmount());
    ASSERT_GT(movesLeft, 0);
    GamePlay::GameStatus(GameState::Win);
    // The MenuComplete panel marks the end of the win sequence; points counted earlier could be
    // incomplete.
    ASSERT_TRUE(runUntil(
        [] {
            auto p = UI::shownPanels();
            return std::find(p.begin(), p.end(), "MenuComplete") != p.end();
        },
        3000));
    // The cheapest pot pays 10, so five moves left, for example, must bring at least 50. Better
    // pots only add to that, hence no exact value.
    EXPECT_GE(potPoints(), 10 * movesLeft);
    int sum = 0;
    for (auto& e : ms()->scored)
        sum += e.points;
    EXPECT_EQ(sum, mainscript::Score()) << "every point is listed";
}

}  // namespace bs::test
