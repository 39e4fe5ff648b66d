// Every turn ends: shots that stop at once, turns that overlap, shots that leave the field,
// and the round field's centre check.
#include <algorithm>

#include "GameWorld.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "shot/ColorBallScript.h"

namespace bs::test {

class TurnEnd : public GameWorld {
protected:
    void setCatapultColour(BallColor c) {
        GameObject* b = ms()->catapultBall();
        ASSERT_NE(b, nullptr);
        b->getComponent<ColorBallScript>()->SetColor(c);
    }
    static bool logged(const std::string& part) {
        const auto& l = Log::lines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    static GameObject* centre() { return Engine::get().scene().findWithTag("centerball"); }
};

// Fixture 10: a round level with a ball right by the catapult. The shot touches it in its
// first physics step, before the catapult cell has seen it fly; the cell used to hold the
// launched ball for good and no ball could be fired again.
TEST_F(TurnEnd, catapult_lets_go_of_a_shot_that_stops_at_once) {
    play(10);
    GameObject* shot = ms()->catapultBall();

    release({0, 3});
    ASSERT_TRUE(shot->getComponent<ball>()->launched);
    EXPECT_TRUE(runUntil([&] { return ms()->catapultBall() != shot; }, 5)) << "the cell still holds the shot";
    EXPECT_TRUE(runUntil([] { return ms()->canLaunch(); }, 300)) << "the next ball can be fired";
}

// A turning round field carries the snapped shot a little way off the hit point before its
// wobble starts; 1/d then flung it across the field (once right onto the catapult).
TEST_F(TurnEnd, wobble_moves_a_neighbour_but_never_flings_the_ball_on_the_hit_point) {
    play(4);
    struct Case {
        const char* name;
        float offset;  // distance of the hit point from the ball
        float minMove, maxMove;
    } cases[] = {
        {"on the hit point, carried 0.02 by the wheel", 0.02f, 0, 0.001f},
        {"a neighbour 0.58 away", 0.58f, 0.1f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* b = ballAt(10, 4);
        ASSERT_NE(b, nullptr);
        auto* bl = b->getComponent<ball>();
        ASSERT_TRUE(runUntil([&] { return !bl->animStarted; }, 120));
        Vector3 home = b->transform().position();
        Vector3 hit = home + Vector3{c.offset, 0, 0};
        AnimTable table;
        bl->PlayHitAnimCor(hit, 0, &table);
        float furthest = 0;
        for (int f = 0; f < 30; ++f) {
            step();
            furthest = std::max(furthest, Vector3::distance(b->transform().position(), home));
        }
        EXPECT_GE(furthest, c.minMove);
        EXPECT_LE(furthest, c.maxMove);
        EXPECT_LT(Vector3::distance(b->transform().position(), home), 0.01f) << "back home";
    }
}

// An earlier turn's removal step ended while the last shot was still flying and cleared that
// shot's turn: the out-of-moves test fired as soon as the last shot landed.
TEST_F(TurnEnd, an_earlier_removal_step_does_not_end_a_later_shots_turn) {
    play(1);
    GameObject* first = ms()->catapultBall();
    ms()->newBall = first->ref();
    ms()->destroyAloneBall();
    ASSERT_EQ(ms()->turnsResolving, 1);
    // The next shot is launched and flies while the first turn resolves; it is the last move.
    GameObject* second = ballAt(0, 0);
    ms()->newBall = second->ref();
    LevelData::setLimitAmount(0);
    ASSERT_TRUE(runUntil([] { return ms()->turnsResolving == 0; }, 600));
    EXPECT_EQ(ms()->newBall.get(), second) << "the later shot's turn goes on";
    step(5);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    ms()->newBall.reset();  // its own removal step ends it
    step();
    EXPECT_EQ(GamePlay::GameStatus(), GameState::GameOver);
}

// Fixture 11: two moves; six blue targets in the top row. The last shot pops them while the
// first turn may still resolve: the level is won, never lost.
TEST_F(TurnEnd, a_last_shot_that_frees_the_sixth_target_wins) {
    play(11);
    setCatapultColour(BallColor::red);
    release({3.4f, 3.0f});  // to the right, next to the red: pops nothing
    ASSERT_TRUE(runUntil([] { return LevelData::LimitAmount() == 1; }, 300));
    ASSERT_TRUE(runUntil([] { return ms()->canLaunch(); }, 120));
    setCatapultColour(BallColor::blue);
    release(cell(1, 2));
    bool lost = false;
    bool won = runUntil(
        [&] {
            lost = lost || GamePlay::GameStatus() == GameState::GameOver;
            return GamePlay::GameStatus() == GameState::Win;
        },
        600);
    EXPECT_FALSE(lost);
    EXPECT_TRUE(won) << "targets " << ms()->TargetCounter1();
    EXPECT_GE(ms()->TargetCounter1(), 6);
}

// Fixture 12: a tall hanging level with an open channel up the middle; its top row sits
// above y = 9 after the opening scroll. A shot up the channel attaches at the top and spends
// its move; it used to be popped as lost.
TEST_F(TurnEnd, a_shot_up_a_tall_channel_attaches_at_the_top) {
    play(12);
    float topY = ms()->TopBorder->transform().position().y;
    ASSERT_GT(topY, 9.5f);
    float moves = LevelData::LimitAmount();
    release({0, 3});
    Ref<GameObject> shot = ms()->newBall2;
    ASSERT_TRUE(shot.get());
    ASSERT_TRUE(runUntil([&] { return !shot.get() || shot->getComponent<ball>()->mesh.get(); }, 300));
    ASSERT_TRUE(shot.get()) << "the shot was thrown away";
    EXPECT_GT(shot->transform().position().y, topY - 1.5f) << "it attached at the top";
    EXPECT_TRUE(runUntil([&] { return LevelData::LimitAmount() == moves - 1; }, 10));
}

TEST_F(TurnEnd, only_a_shot_that_really_left_the_field_is_lost) {
    play(12);
    float topY = ms()->TopBorder->transform().position().y;
    auto* b = ms()->catapultBall()->getComponent<ball>();
    struct Case {
        const char* name;
        Vector3 at;
        bool left;
    } cases[] = {
        {"in the field, high up a tall level", {0, topY - 0.3f, 0}, false},
        {"just under the top", {0, topY + 0.4f, 0}, false},
        {"more than a row above the top", {0, topY + 0.7f, 0}, true},
        {"inside the right wall", {3.8f, 0, 0}, false},
        {"beyond the right wall", {4.7f, 0, 0}, true},
        {"beyond the left wall", {-4.7f, 3, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(b->hasLeftField(c.at), c.left);
    }
}

// A shot that has left the field pops; its turn ends as one that popped nothing: the move
// is spent, the combo ends and the next ball can be fired.
TEST_F(TurnEnd, a_lost_shot_pops_spends_its_move_and_opens_the_catapult) {
    play(1);
    ms()->ComboCount(2);
    float moves = LevelData::LimitAmount();
    release({0, 3});
    Ref<GameObject> shot = ms()->newBall2;
    ASSERT_TRUE(shot.get());
    shot->transform().setPosition({0, ms()->TopBorder->transform().position().y + 2, 0});
    ASSERT_TRUE(runUntil([&] { return !shot->getComponent<ball>()->setTarget; }, 10)) << "it no longer flies";
    EXPECT_TRUE(runUntil([&] { return LevelData::LimitAmount() == moves - 1; }, 10)) << "the move is spent";
    EXPECT_EQ(ms()->ComboCount(), 0);
    EXPECT_TRUE(runUntil([] { return ms()->canLaunch(); }, 300));
}

TEST_F(TurnEnd, a_refused_release_says_why_in_the_debug_log) {
    play(1);
    release({0, 3});
    ASSERT_TRUE(ms()->newBall2.get());
    auto waiting = [] { return ms()->catapultBall() && ms()->catapultBall()->getComponent<ball>()->newBall; };
    ASSERT_TRUE(runUntil(waiting, 60));
    Log::clear();
    release({0.5f, 3});  // the first shot still flies
    EXPECT_TRUE(logged("shot refused: the previous shot is still in flight"));
}

// The shot of the next turn is still on the waiting layer while it looks for its cell next
// to the flower; the border check at the end of the previous turn popped the flower.
TEST_F(TurnEnd, border_check_leaves_balls_touching_a_searching_shot) {
    play(4);
    GameObject* flower = centre();
    ASSERT_NE(flower, nullptr);
    GameObject* waiting = ms()->catapultBall();
    auto* wb = waiting->getComponent<ball>();
    waiting->getComponent<CircleCollider2D>()->setEnabled(true);
    waiting->transform().setPosition(flower->transform().position() + Vector3{0.3f, 0, 0});
    step();
    wb->launched = true;  // a shot that touched the flower and searches its cell
    flower->getComponent<ball>()->CheckBallCrossedBorder();
    EXPECT_FALSE(flower->getComponent<ball>()->Destroyed());
    wb->launched = false;  // a ball that still waits: the field has turned onto the catapult
    flower->getComponent<ball>()->CheckBallCrossedBorder();
    EXPECT_TRUE(flower->getComponent<ball>()->Destroyed());
}

// A flower that already left the field (taken along by a light ball's row) still counts
// when the field around it is clear; the level used to wait in WaitForTarget2 for ever.
TEST_F(TurnEnd, a_clear_round_field_without_its_flower_is_won) {
    play(4);
    Engine::get().scene().destroy(centre());
    step();
    ms()->destroyAllballs();
    EXPECT_TRUE(runUntilState(GameState::Win, 400)) << toString(GamePlay::GameStatus());
}

// The last turn of a round level is not over before its centre check has looked: with no
// moves left the game is not lost while the check is pending.
TEST_F(TurnEnd, no_game_over_while_the_centre_check_is_pending) {
    play(4);
    LevelData::setLimitAmount(0);
    ms()->CheckFreeChicken();
    step(2);
    ASSERT_EQ(ms()->centreChecksPending, 1);
    GamePlay::GameStatus(GameState::Playing);  // even in play, as after another check ended
    step();
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_TRUE(runUntilState(GameState::GameOver, 400)) << "once the check has looked";
}

}  // namespace bs::test
