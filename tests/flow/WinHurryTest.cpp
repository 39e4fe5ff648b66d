// A press during the level-cleared sequence hurries it: four frames of game time per drawn
// frame until the completion menu, with the same outcome as an unhurried one.
#include "GameWorld.h"
#include "flow/Level.h"
#include "platform/core/Scene.h"

namespace bs::test {

class WinHurry : public GameWorld {
protected:
    struct Result {
        int drawn = 0;        // drawn frames from the win to the menu
        long gameFrames = 0;  // frames of game time over the same span
        int score = 0, storedStars = 0, storedScore = 0;
    };
    /// Win level 2 with 13 moves left; press after `pressAt` drawn frames (never when < 0).
    Result winLevel(int pressAt) {
        Result r;
        Random::seed(7);
        PlayerPrefs::deleteAll();
        play(2);
        LevelData::setLimitAmount(13);
        ms()->TargetCounter1(6);
        step();
        EXPECT_EQ(GamePlay::GameStatus(), GameState::Win);
        GameObject* menu = &Engine::get().scene().find("Canvas")->transform().find("MenuComplete")->gameObject();
        const long start = Time::frameCount();
        const Vector2 sky = Camera::main()->worldToScreenPoint({0, 2, 0});
        while (!menu->activeSelf() && r.drawn < 60 * 60) {
            if (r.drawn == pressAt) {
                Input::movePointer(sky);
                Input::pushPointer(true, sky);
            } else if (r.drawn == pressAt + 1) {
                Input::pushPointer(false, sky);
            }
            step();
            ++r.drawn;
        }
        r.gameFrames = Time::frameCount() - start;
        r.score = mainscript::Score();
        r.storedStars = PlayerPrefs::getInt(Level::starsKey(2), -1);
        r.storedScore = PlayerPrefs::getInt(Level::scoreKey(2), -1);
        return r;
    }
};

TEST_F(WinHurry, a_press_runs_the_rest_four_times_faster_to_the_same_end) {
    const Result calm = winLevel(-1);
    const Result hurried = winLevel(30);
    ASSERT_GT(calm.drawn, 13 * 1 + 120) << "thirteen moves and the field to throw out";
    EXPECT_NEAR(hurried.drawn, 30 + (calm.drawn - 30) / 4.0, 3);
    EXPECT_NEAR(static_cast<double>(hurried.gameFrames), static_cast<double>(calm.gameFrames), 4);
    EXPECT_EQ(hurried.score, calm.score);
    EXPECT_EQ(hurried.storedStars, calm.storedStars);
    EXPECT_EQ(hurried.storedScore, calm.storedScore);
    EXPECT_EQ(Engine::get().framesPerDraw(), 1) << "back to normal once the menu shows";
}

}  // namespace bs::test
