// The hint arrows wait for a player who hesitates: ten seconds of play without a shot.
#include "GameWorld.h"

namespace bs::test {

class HintArrows : public GameWorld {
protected:
    static bool arrowsShown() {
        GameObject* a = ms()->arrows.get();
        return a && a->activeInHierarchy();
    }
    /// Seconds of game time until the arrows show (at most `limit`).
    double secondsUntilShown(double limit) {
        const double t0 = Time::timeD();
        runUntil([] { return arrowsShown(); }, static_cast<int>(limit * 60));
        return Time::timeD() - t0;
    }
};

TEST_F(HintArrows, ShowAfterTenSecondsWithoutAShotAndHideAtTheNext) {
    play(1);  // play started a few frames ago
    const double first = secondsUntilShown(12);
    EXPECT_GT(first, mainscript::kHintIdle - 0.5);
    EXPECT_LE(first, mainscript::kHintIdle);
    ASSERT_TRUE(arrowsShown());
    release({0.3f, 3.0f});
    EXPECT_FALSE(arrowsShown()) << "a shot hides them";
    EXPECT_NEAR(secondsUntilShown(12), mainscript::kHintIdle, 2.0 / 60) << "ten seconds after the shot";
    release({-0.3f, 3.0f});
    // Shooting every few seconds never brings them back.
    for (int i = 0; i < 2; ++i) {  // the level has five moves
        ASSERT_TRUE(runUntil([] { return ms()->canLaunch(); }, 600));
        step(4 * 60);
        EXPECT_FALSE(arrowsShown());
        release({i % 2 ? 1.0f : -1.0f, 3.0f});
    }
    EXPECT_NEAR(secondsUntilShown(12), mainscript::kHintIdle, 2.0 / 60) << "ten seconds after the last shot";
}

}  // namespace bs::test
