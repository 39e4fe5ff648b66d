// The level-cleared sequence: at most six seconds of game time from "Level cleared!" to the
// completion menu whatever the moves left, and a press skips to the menu with the result the
// sequence would have had.
#include "GameWorld.h"
#include "flow/Level.h"
#include "platform/core/Scene.h"
#include "platform/core/TextResources.h"

namespace bs::test {

class WinHurry : public GameWorld {
protected:
    struct Result {
        int drawn = 0;        // drawn frames from the win to the menu
        double seconds = 0;   // game time over the same span
        bool skipShown = false;  // "Tap to skip" showed while the sequence ran
        int movesAfter = -1;
        int scoreBefore = 0, score = 0, storedStars = 0, storedScore = 0;
        int fieldAtWin = 0;    // balls on the field when the level was won
        int potCatches = 0;    // balls the pots caught during the sequence
    };
    static GameObject* canvasPart(const char* path) {
        Transform* t = Engine::get().scene().find("Canvas")->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    /// Win `level` (of the game's own levels, else of the fixtures) with `moves` left; press
    /// after `pressAt` drawn frames (never when < 0). Each run starts from a fresh engine, so
    /// that two runs differ only by the press.
    Result winLevel(int level, int moves, int pressAt, bool ownLevels = false) {
        Result r;
        GameWorld::TearDown();
        GameWorld::SetUp();
        if (ownLevels)
            TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
        PlayerPrefs::deleteAll();
        play(level);
        LevelData::setLimitAmount(moves);
        r.scoreBefore = mainscript::Score();
        r.fieldAtWin = fieldBalls();
        const size_t awardsBefore = ms()->scored.size();
        ms()->TargetCounter1(6);
        step();
        EXPECT_EQ(GamePlay::GameStatus(), GameState::Win);
        GameObject* menu = canvasPart("MenuComplete");
        GameObject* skip = canvasPart("LevelCleared/Skip");
        const double start = Time::timeD();
        const Vector2 sky = Camera::main()->worldToScreenPoint({0, 2, 0});
        while (!menu->activeSelf() && r.drawn < 60 * 60) {
            if (r.drawn == pressAt) {
                Input::movePointer(sky);
                Input::pushPointer(true, sky);
            } else if (r.drawn == pressAt + 1) {
                Input::pushPointer(false, sky);
            }
            r.skipShown = r.skipShown || (skip && skip->activeInHierarchy());
            step();
            ++r.drawn;
        }
        r.seconds = Time::timeD() - start;
        r.movesAfter = LevelData::LimitAmount();
        for (size_t i = awardsBefore; i < ms()->scored.size(); ++i)
            r.potCatches += std::string(ms()->scored[i].what) == "pot";
        r.score = mainscript::Score();
        r.storedStars = PlayerPrefs::getInt(Level::starsKey(level), -1);
        r.storedScore = PlayerPrefs::getInt(Level::scoreKey(level), -1);
        return r;
    }
};

TEST_F(WinHurry, the_panel_comes_within_six_seconds_whatever_the_moves_left) {
    for (int moves : {37, 0, 3, 90}) {
        SCOPED_TRACE(moves);
        const Result r = winLevel(1, moves, -1, true);
        EXPECT_LE(r.seconds, 6.0);
        EXPECT_TRUE(r.skipShown);
        EXPECT_EQ(r.movesAfter, 0) << "every move left is thrown out";
        EXPECT_GE(r.storedStars, 1);
        EXPECT_EQ(r.storedScore, r.score);
        // However fast the moves fly, each of them and every ball of the field ends in a pot.
        EXPECT_EQ(r.potCatches, moves + r.fieldAtWin);
    }
}

TEST_F(WinHurry, a_press_skips_to_the_panel_with_the_same_result) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        const Result calm = winLevel(level, 37, -1, true);
        const Result skipped = winLevel(level, 37, 30, true);
        ASSERT_GT(calm.drawn, 30 + 60) << "the sequence runs a while without a press";
        EXPECT_LE(skipped.drawn, 30 + 8) << "the panel comes a few frames after the press";
        EXPECT_NEAR(skipped.seconds, calm.seconds, 1.5 / 60) << "the same sequence, only drawn in fewer frames";
        EXPECT_EQ(skipped.score, calm.score);
        EXPECT_EQ(skipped.storedStars, calm.storedStars);
        EXPECT_EQ(skipped.storedScore, calm.storedScore);
        EXPECT_EQ(Engine::get().framesPerDraw(), 1) << "back to normal once the menu shows";
    }
}

}  // namespace bs::test
