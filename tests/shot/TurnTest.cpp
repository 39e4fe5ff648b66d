#include "GameWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Layers.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRect.h"
#include "TestWorld.h"
#include "shot/ColorBallScript.h"
#include "shot/DrawLine.h"

namespace bs::test {

TEST(BallRegulation, KeepsTheFlightBetween15And20) {
    // Speed is scaled along its direction: 40 comes down to 20 and 5 goes up to 15. A zero vector
    // has no direction and stays zero. Only a slow climb is lifted: 1.0 becomes 1.7, while 1.5 and
    // a descent of -1 pass unchanged.
    struct Case {
        Vector2 in, out;
    } cases[] = {
        {{0, 20}, {0, 20}},     {{0, 15}, {0, 15}},   {{0, 0}, {0, 0}},   {{0, 40}, {0, 20}},
        {{0, 5}, {0, 15}},      {{15, 1.0f}, {15, 1.7f}}, {{15, 1.5f}, {15, 1.5f}}, {{15, -1}, {15, -1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        Vector2 v = ball::regulate(c.in);
        if (c.in == Vector2{15, 1.0f}) {
            // 1.0 climbing is scaled up to 15 first, then the climb is held at 1.7.
            EXPECT_FLOAT_EQ(v.y, 1.7f);
            continue;
        }
        EXPECT_NEAR(v.x, c.out.x, 1e-4);
        EXPECT_NEAR(v.y, c.out.y, 1e-4);
    }
}

class Turn : public GameWorld {
protected:
    // Gives the waiting ball a known colour, whatever it came with, so call it after play(). A
    // failed ASSERT_NE returns from this helper only; the test itself runs on.
    void setCatapultColour(BallColor c) {
        GameObject* b = ms()->catapultBall();
        ASSERT_NE(b, nullptr);
        b->getComponent<ColorBallScript>()->SetColor(c);
    }
};

TEST_F(Turn, ReleaseAtOrBelowTheLaunchLineDoesNothing) {
    play(1);
    // The two points lie 0.001 below and 0.01 above the line at -2.5. newBall2 tells the outcomes
    // apart, as it stays empty when nothing is launched.
    release({0.5f, -2.501f});
    step(3);
    EXPECT_FALSE(ms()->newBall2.get()) << "at or below -2.5 nothing is launched";
    release({0.5f, -2.49f});
    EXPECT_TRUE(ms()->newBall2.get());
}

// A shot that came to rest in flight (wedged against a wall) used to hold the launch gate shut
// for good: the level never went on.
TEST_F(Turn, AShotAtRestInFlightEndsItsTurn) {
    play(1);
    const float moves = LevelData::LimitAmount();
    release({3.5f, 3.0f});
    ASSERT_TRUE(ms()->newBall2.get());
    GameObject* shot = ms()->newBall2.get();
    step(3);
    auto* rb = shot->getComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    // ball::regulate returns a zero velocity unchanged, so the speed limits cannot set the shot
    // moving again and the turn has to end in another way.
    rb->setVelocity({0, 0});
    ASSERT_TRUE(runUntil([] { return ms()->canLaunch(); }, 60 * 5)) << "the next ball comes";
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1) << "the lost shot spends its move";
}

// A shot rebounding between the walls almost level, sinking a hair a second, flew for the
// whole game: after a flight no attaching shot takes, it ends like a lost one.
TEST_F(Turn, AShotThatFliesLevelForEverEndsItsTurn) {
    play(1);
    const float moves = LevelData::LimitAmount();
    release({0, 3});
    GameObject* shot = ms()->newBall2.get();
    ASSERT_NE(shot, nullptr);
    Ref<GameObject> ref = shot->ref();
    shot->transform().setPosition({0, 1.5f, 0});  // under the field, between the walls
    int frames = 0;
    for (; frames < 60 * 15 && ref && ms()->newBall2.get() == shot; ++frames) {
        auto* rb = shot->getComponent<Rigidbody2D>();
        const float vx = rb->velocity().x;
        rb->setVelocity({vx < 0 ? -15.0f : 15.0f, -0.001f});
        shot->transform().setPosition({shot->transform().position().x, 1.5f, 0});
        step();
    }
    EXPECT_LT(frames, 60 * 12) << "ended after its flight limit";
    ASSERT_TRUE(runUntil([] { return ms()->canLaunch(); }, 60 * 5)) << "the next ball comes";
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1) << "the lost shot spends its move";
}

TEST_F(Turn, APairPlusTheShotPopsThreeWithAGroupListOfFour) {
    play(1);  // reds at cells (1,4) and (1,5)
    setCatapultColour(BallColor::red);
    int before = fieldBalls();
    Vector2 target = cell(2, 5);
    release(target);
    ASSERT_TRUE(runUntil([] { return ms()->countOfPreparedToDestroy > 0; }, 200));
    // This is the length of the group list and not the number of balls that pop: here it is 4 for
    // three balls.
    EXPECT_EQ(ms()->countOfPreparedToDestroy, 4);
    ASSERT_TRUE(runUntil([] { return mainscript::Score() > 0; }, 120));
    // Read at the first non-zero score, so the group has to be scored in one go; scoring ball by
    // ball would show a part of the sum here.
    EXPECT_EQ(mainscript::Score(), 60);
    step(90);
    // The count was taken before the launch and holds field balls only. Had the shot stayed on the
    // field, the result would be higher than two less.
    EXPECT_EQ(fieldBalls(), before - 2) << "two field balls and the shot popped";
    EXPECT_EQ(LevelData::LimitAmount(), 4.0f) << "one move spent";
}

TEST_F(Turn, ACutOffClusterOfTwelveFallsInOneDrop) {
    play(5);  // twelve reds hang from the two yellows at (1,3) and (1,4)
    setCatapultColour(BallColor::yellow);
    // This cell continues the row of the two yellows; three yellows pop and the reds lose their
    // hold.
    Vector2 aim = cell(1, 5);
    release(aim);
    bool ok = runUntil([] { return fallingBalls() > 0; }, 300);
    // Prints the field before the assertion below ends the test, so a failure shows where the shot
    // went.
    if (!ok) {
        for (Transform* t : ms()->Balls->transform().children()) {
            auto p = t->position();
            std::printf("%s %s %.2f %.2f L%d\n", t->gameObject().name().c_str(), t->gameObject().tag().c_str(), p.x, p.y, t->gameObject().layer());
        }
        std::printf("aim %.2f %.2f score %d cnt %d\n", aim.x, aim.y, mainscript::Score(), ms()->countOfPreparedToDestroy);
    }
    ASSERT_TRUE(ok);
    // Checked in the first frame that has a falling ball, so all twelve must have been let go
    // together.
    EXPECT_EQ(fallingBalls(), 12);
    step(200);
    EXPECT_EQ(ballAt(0, 0) != nullptr, true) << "the top row stays";
}

TEST_F(Turn, PopPacingOfFiveAndOfTwentyFive) {
    play(2);
    GameObject* shooter = ballAt(0, 0);
    // Holds handles and not pointers, since the balls are removed while the list is still in use.
    // It returns fewer than n when the field has fewer.
    auto collect = [](int n) {
        BallList l;
        for (Transform* t : ms()->Balls->transform().children())
            if (static_cast<int>(l.size()) < n) l.push_back(t->gameObject().ref());
        return l;
    };
    auto popped = [](const BallList& l) {
        int n = 0;
        for (auto& r : l)
            if (!r.get() || r->getComponent<ball>()->Destroyed()) ++n;
        return n;
    };
    BallList five = collect(5);
    shooter->getComponent<ball>()->DestroyCor(five, 0.00001f, true);
    // The first ball pops inside the call, before any frame has passed; each step then adds one,
    // so the fifth goes after four steps.
    EXPECT_EQ(popped(five), 1);
    for (int f = 2; f <= 5; ++f) {
        step();
        EXPECT_EQ(popped(five), f);
    }
    // Lets the first five leave the field, so that the next list does not pick them up again.
    step(80);
    BallList many = collect(25);
    ASSERT_EQ(many.size(), 25u);
    // A new shooter is needed because the ball at (0, 0) may have been among the five already
    // removed.
    shooter = many.back().get();
    shooter->getComponent<ball>()->DestroyCor(many, 0.00001f, true);
    EXPECT_EQ(popped(many), 20) << "a big list pops 20 at once";
    step();
    EXPECT_EQ(popped(many), 21);
}

TEST_F(Turn, RemovalStepWaitsForBigPops) {
    play(1);
    struct Case {
        int group;
        double wait;
    } cases[] = {{10, 0.6}, {40, 0.8}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.group);
        // Set by hand: the wait is taken from this count, and no ball has to pop for it.
        ms()->countOfPreparedToDestroy = c.group;
        ms()->destringAloneBall = false;
        double t0 = Time::timeD();
        ms()->destroyAloneBall();
        ASSERT_TRUE(runUntil([] { return ms()->destringAloneBall; }, 120));
        EXPECT_GE(Time::timeD() + 1e-6, t0 + c.wait);
        // Together the two checks allow one frame of delay: for a group of 10 the flag must rise
        // between 0.6 and about 0.617 seconds after the call. The 1e-6 absorbs rounding in the
        // summed time.
        EXPECT_LT(Time::timeD(), t0 + c.wait + 1.0 / 60.0 + 1e-6);
        // Lets the removal step finish, so that the next case does not start while this one is
        // still running.
        runUntil([] { return !ms()->destringAloneBall; }, 600);
    }
}

TEST_F(Turn, ConnectionToTheTopAtExactlyHalfAUnit) {
    play(1);
    GameObject* b = ballAt(1, 4);
    float topY = ms()->TopBorder->transform().position().y;
    for (auto [dy, connected] : {std::pair{0.5f, true}, std::pair{0.52f, false}}) {
        SCOPED_TRACE(dy);
        b->transform().setPosition({5.0f, topY - dy, 0});  // off to the side: no neighbours
        // The neighbours must be looked up again after the move; the old links would still tie the
        // ball to the field.
        b->getComponent<ball>()->connectNearBalls();
        ms()->controlArray.clear();
        ms()->controlSet.clear();
        BallList visited;
        EXPECT_EQ(b->getComponent<ball>()->checkNearestBall(visited), connected);
    }
}

TEST_F(Turn, RoundFieldAnchorsOnTheFlowerOnly) {
    play(4);
    ms()->connectNearBallsGlobal();
    GameObject* ring = ballAt(10, 4);
    BallList visited;
    EXPECT_TRUE(ring->getComponent<ball>()->checkNearestBall(visited)) << "touches the flower";
    // A ball away from the flower hangs on nothing, however high it is.
    ring->transform().setPosition({-3, 6.5f, 0});
    ring->getComponent<ball>()->connectNearBalls();
    ms()->controlArray.clear();
    ms()->controlSet.clear();
    // The same list serves both walks, so it is emptied along with the shared ones; otherwise the
    // ball would count as already visited.
    visited.clear();
    EXPECT_FALSE(ring->getComponent<ball>()->checkNearestBall(visited));
}

TEST_F(Turn, NoRefillWithoutMovesAndSwapFreezesTheCycle) {
    play(1);
    GameObject* a = ms()->catapultBall();
    Grid* second = ms()->boxSecond->getComponent<Grid>();
    ASSERT_TRUE(runUntil([&] { return second->Busy() != nullptr; }, 60));
    GameObject* b = second->Busy();
    // The cells trade their balls at once, but neither ball is playable until the movement ends.
    // For that time waitForAnim, shared by all cells, is up.
    ms()->ChangeBoost();
    EXPECT_TRUE(Grid::waitForAnim);
    EXPECT_EQ(ms()->catapultBall(), b);
    EXPECT_FALSE(a->getComponent<ball>()->newBall) << "not playable while it moves";
    ASSERT_TRUE(runUntil([] { return !Grid::waitForAnim; }, 40));
    EXPECT_TRUE(b->getComponent<ball>()->newBall);
    EXPECT_EQ(second->Busy(), a);

    release({0, 3});
    LevelData::setLimitAmount(0);  // the shot is away: no moves are left
    ASSERT_TRUE(runUntil([&] { return ms()->catapultBall() == a; }, 60)) << "the waiting ball still moves up";
    step(60);
    EXPECT_EQ(second->Busy(), nullptr) << "no new ball once the moves are spent";
}

// With one move left three quick shots all flew: the waiting ball came up while the last
// shot flew and launching never looked at the moves. The HUD's 0 now means no more shots.
TEST_F(Turn, NoShotLaunchesOnceTheShotsFiredUseUpTheMoves) {
    for (int moves : {1, 2}) {
        SCOPED_TRACE(moves);
        play(1);
        LevelData::setLimitAmount(static_cast<float>(moves));
        std::unordered_set<GameObject*> shots;
        for (int frame = 0; frame < 60 * 8 && GamePlay::GameStatus() == GameState::Playing; frame += 2) {
            release({0.3f, 3});  // a player tapping as fast as the game lets them
            if (GameObject* s = ms()->newBall2.get()) shots.insert(s);
        }
        EXPECT_EQ(static_cast<int>(shots.size()), moves);
        EXPECT_EQ(LevelData::LimitAmount(), 0);
        EXPECT_EQ(GamePlay::GameStatus(), GameState::GameOver);
        EXPECT_FALSE(ms()->canLaunch());
    }
}

// After a shot that popped nothing the next one crawled at under a unit a second for half a
// second: regulation waited for the pending field move, and a launch was only a push.
TEST_F(Turn, AShotLeavesAtFifteenFromItsFirstStep) {
    for (bool movePending : {false, true}) {
        SCOPED_TRACE(movePending ? "a field move pending" : "nothing pending");
        play(1);
        if (movePending) ms()->dropDownTime = Time::time() + 0.5f;
        release({-1.5f, 3});
        GameObject* shot = ms()->newBall2.get();
        ASSERT_NE(shot, nullptr);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const float speed = shot->getComponent<Rigidbody2D>()->velocity().magnitude();
            EXPECT_GE(speed, 15 - 1e-3f);
            EXPECT_LE(speed, 20 + 1e-3f);
            step();
        }
    }
}

}  // namespace bs::test

namespace bs::test {

TEST_F(Turn, round_shot_that_misses_the_wheel_pops_at_the_bottom) {
    play(4);  // a small wheel in the middle
    release({-3.6f, 1.0f});  // off the left wall, over the wheel, back down past it
    // Waits for the launch first; otherwise the gate could be found open before the shot has gone.
    ASSERT_TRUE(runUntil([] { return ms()->newBall2.get() != nullptr; }, 5));
    EXPECT_TRUE(runUntil([] { return ms()->canLaunch(); }, 600)) << "the launch gate opens again";
}

}  // namespace bs::test

namespace bs::test {

// A tap on the top bar's labels spent a move: the bar let presses through to the field.
TEST_F(Turn, PressesThatBeginOffTheFieldNeverShoot) {
    play(1);
    Camera* cam = Camera::main();
    auto onScreen = [&](const char* path) {
        GameObject* o = Engine::get().scene().findPath(path);
        return o ? UIRect::of(*o).screenRect().center() : Vector2{-1, -1};
    };
    auto world = [&](const char* path) {
        GameObject* o = Engine::get().scene().findPath(path);
        return o ? cam->worldToScreenPoint(o->transform().position()) : Vector2{-1, -1};
    };
    const Vector2 field = cam->worldToScreenPoint({0.3f, 3, 0});
    struct Case {
        const char* what;
        Vector2 press, release;
    } cases[] = {
        {"the level label", onScreen("Canvas/TopBar/Level"), onScreen("Canvas/TopBar/Level")},
        {"the moves", onScreen("Canvas/TopBar/Moves"), onScreen("Canvas/TopBar/Moves")},
        {"the top bar, let go over the field", onScreen("Canvas/TopBar/LevelCaption"), field},
        {"a pot, let go over the field", world("CanvasPots/Pot3/Picture"), field},
        {"the swap button, let go over the field", world("Change"), field},
    };
    const float moves = LevelData::LimitAmount();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GE(c.press.x, 0);
        Input::movePointer(c.press);
        Input::pushPointer(true, c.press);
        step();
        Input::movePointer(c.release);
        step();
        Input::pushPointer(false, c.release);
        step(3);
        EXPECT_FALSE(ms()->newBall2.get()) << "nothing is launched";
        step(30);
        EXPECT_EQ(LevelData::LimitAmount(), moves);
    }
    release({0.3f, 3});
    EXPECT_TRUE(ms()->newBall2.get()) << "a press on the field still shoots";
}

}  // namespace bs::test
