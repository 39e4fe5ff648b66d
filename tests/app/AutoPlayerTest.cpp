#include "GameWorld.h"
#include "app/AutoPlayer.h"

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
