#include "GameWorld.h"
#include "app/AutoPlayer.h"
#include "field/Grid.h"

#include <cmath>
#include <random>

namespace bs::test {

class AutoPlayerSpecials : public GameWorld {};

// Fixture 20: a black hole low in the field at (2, 8), a light at (3, 2), a rainbow ball at (3, 6).
TEST_F(AutoPlayerSpecials, PlansKnowBlackHolesAndBoosts) {
    play(20);
    AutoPlayer::Plan plain = AutoPlayer::plan();
    ASSERT_TRUE(plain.valid);
    EXPECT_FALSE(plain.lost) << "it does not feed a black hole while it has a choice";
    EXPECT_EQ(AutoPlayer::plan().aim, plain.aim) << "the same field gives the same plan";
    AutoPlayer::Plan fire = AutoPlayer::plan(BoostType::FireBallBoost);
    ASSERT_TRUE(fire.valid);
    EXPECT_GE(fire.popped, 1);
    EXPECT_LE(fire.popped, 9) << "a fire ball pops nine at most";
    AutoPlayer::Plan rainbow = AutoPlayer::plan(BoostType::ColorBallBoost);
    ASSERT_TRUE(rainbow.valid);
    EXPECT_GE(rainbow.popped, 3) << "the blast takes the balls around where it stops";
}

}  // namespace bs::test

namespace bs::test {

class AutoPlayerLookahead : public GameWorld {};

// Fixture 1 holds blue, green and red. A yellow ball pops nothing there; with a blue ball
// waiting, the plan is to swap first, unless this shot has swapped already.
TEST_F(AutoPlayerLookahead, SwapsWhenTheWaitingBallDoesBetter) {
    play(1);
    GameObject* shot = ms()->catapultBall();
    GameObject* waiting = ms()->boxSecond ? ms()->boxSecond->getComponent<Grid>()->Busy() : nullptr;
    ASSERT_TRUE(shot && waiting);
    shot->setTag("yellow");
    waiting->setTag("blue");
    AutoPlayer::Plan p = AutoPlayer::plan(BoostType::FiveBallsBoost, true);
    ASSERT_TRUE(p.valid);
    EXPECT_TRUE(p.swap);
    EXPECT_GE(p.popped, 2) << "the plan is the waiting ball's shot: a pair of blues and itself";
    AutoPlayer::Plan again = AutoPlayer::plan(BoostType::FiveBallsBoost, true);
    EXPECT_EQ(again.aim, p.aim) << "the same field gives the same plan";
    AutoPlayer::Plan stay = AutoPlayer::plan(BoostType::FiveBallsBoost, false);
    ASSERT_TRUE(stay.valid);
    EXPECT_FALSE(stay.swap);
    // With the colours the other way round there is nothing to gain by swapping.
    shot->setTag("blue");
    waiting->setTag("yellow");
    EXPECT_FALSE(AutoPlayer::plan(BoostType::FiveBallsBoost, true).swap);
}

}  // namespace bs::test

namespace bs::test {

class AutoPlayerNovice : public GameWorld {};

// The novice's hand is not exact: the same seed gives the same shot, other seeds spread its aim
// by a few degrees about a shot that lands in view; it swaps only when it may.
TEST_F(AutoPlayerNovice, AimsWithADrawnErrorAndKeepsToWhatItSees) {
    play(1);
    const Vector2 from = ms()->catapultBall()->transform().position().xy();
    auto angleOf = [&](const AutoPlayer::Plan& p) { return std::atan2(p.aim.y - from.y, p.aim.x - from.x) / kDeg2Rad; };
    std::mt19937_64 a(7), b(7);
    const AutoPlayer::Plan first = AutoPlayer::novicePlan(a, false);
    ASSERT_TRUE(first.valid);
    EXPECT_EQ(AutoPlayer::novicePlan(b, false).aim, first.aim) << "a seed repeats its game";
    float lo = 1e9f, hi = -1e9f;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        std::mt19937_64 rng(seed);
        const AutoPlayer::Plan p = AutoPlayer::novicePlan(rng, false);
        ASSERT_TRUE(p.valid);
        EXPECT_FALSE(p.swap) << "no swap when it may not";
        if (p.bounces == 0) {
            lo = std::min(lo, angleOf(p));
            hi = std::max(hi, angleOf(p));
        }
    }
    EXPECT_GT(hi - lo, 0.5f) << "the aim varies from shot to shot";
}

}  // namespace bs::test
