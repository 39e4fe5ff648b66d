/*
 * Runs the in-level display pieces frame by frame in a small test scene and checks what the player
 * would see and hear: counter labels, the target description, the score bar with its star markers,
 * mission bookkeeping and the target icon. Most tests set static state first (LevelData,
 * PlayerPrefs, the scene name), then call step() so the components read it, then compare text,
 * colour, position or recorded sounds. That state is shared between tests, so fixtures and tests
 * clear or set what they depend on. The icon test at the end uses a fuller world that opens real
 * levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Sounds.h"
#include "field/LevelData.h"
#include "flow/Counter.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/MissionManager.h"
#include "flow/ProgressBarScript.h"
#include "flow/SoundBase.h"
#include "platform/tween/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "shot/mainscript.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

// Scene with a recording audio device, a sound bank and a GamePlay object. The tests add the
// labels or bars they need on top of it.
class HudTest : public TestWorld {
protected:
    // The recorder is installed before the clips are registered and the bank is built, so sounds
    // played during a test end up in its list. Closing PlayerPrefs keeps values stored by an
    // earlier test out of this one.
    void SetUp() override {
        TestWorld::SetUp();
        PlayerPrefs::close();
        audio = &RecordingAudio::installNew();
        Sounds::registerClips();
        GameObject* bank = scene().create("SoundBase");
        bank->addComponent<AudioSource>();
        bank->addComponent<SoundBase>();
        gp = spawn<GamePlay>("GamePlay");
    }
    // The world goes first, while the audio device its components may use still exists; only then
    // is the recorder uninstalled.
    void TearDown() override {
        TestWorld::TearDown();
        AudioDevice::install(nullptr);
        PlayerPrefs::close();
    }
    // Counter picks what to show from the name of its object, so the name passed here selects the
    // behaviour under test.
    UIText* label(const std::string& name) {
        GameObject* o = scene().create(name);
        auto* t = o->addComponent<UIText>();
        o->addComponent<Counter>();
        return t;
    }
    // Counts since SetUp, not since the last call: a test that expects 1 after many frames also
    // proves that no frame repeated the sound.
    int alerts() const {
        const auto& p = audio->played();
        return static_cast<int>(std::count(p.begin(), p.end(), "alert"));
    }

    RecordingAudio* audio = nullptr;
    GamePlay* gp = nullptr;
};

TEST_F(HudTest, MovesTurnRedAtFiveWithOneAlert) {
    UIText* moves = label("Moves");
    auto* anim = moves->gameObject().addComponent<Animator>();
    // With no default clip running, isPlaying() below can only become true through the warning.
    anim->playDefaultOnStart = false;
    Animator::addPulse(*anim, "warn", 1.2f, 0.5f);
    const Color normal = moves->color;

    LevelData::setLimitAmount(6);
    step();
    EXPECT_EQ(moves->text, "6");
    EXPECT_EQ(moves->color, normal);

    gp->gameStatus = GameState::Pause;  // the warning waits for play
    LevelData::setLimitAmount(5);
    step();
    EXPECT_EQ(moves->color, normal);
    EXPECT_EQ(alerts(), 0);

    gp->gameStatus = GameState::Playing;
    // The limit has not changed since the paused frame, only the state has. The warning therefore
    // has to test the current count in play, not react to the moment it drops to 5.
    step();
    EXPECT_EQ(moves->text, "5");
    EXPECT_EQ(moves->color, Color::red());
    EXPECT_TRUE(anim->isPlaying());
    LevelData::setLimitAmount(4);
    // Thirty frames below the threshold, with a further drop to 4, must not sound the alert again.
    step(30);
    EXPECT_EQ(moves->text, "4");
    EXPECT_EQ(alerts(), 1);

    LevelData::setLimitAmount(16);  // a continue after failing
    // The text follows the new count, but the red stays: going back above 5 does not restore the
    // normal colour.
    step();
    EXPECT_EQ(moves->text, "16");
    EXPECT_EQ(moves->color, Color::red());
}

// 2^31 moves overflowed the label's int (undefined; it showed "-2147483648" in red).
TEST_F(HudTest, MovesBeyondAnIntShowAClampedCount) {
    UIText* moves = label("Moves");
    // As a float, 2147483647 rounds up to 2^31, one more than a 32-bit int holds. 3e38 lies close
    // to the largest float, so the clamp has to happen before any conversion to int.
    const std::pair<float, const char*> cases[] = {{999, "999"}, {2147483647.0f, "1000000"}, {3e38f, "1000000"}};
    for (const auto& [amount, shown] : cases) {
        SCOPED_TRACE(shown);
        LevelData::setLimitAmount(amount);
        step();
        EXPECT_EQ(moves->text, shown);
    }
}

TEST_F(HudTest, MovesWithoutAnimationAlertOnce) {
    UIText* moves = label("Moves");
    LevelData::setLimitAmount(3);
    // This label has no Animator, so the colour and the single alert must not depend on one being
    // there.
    step(20);
    EXPECT_EQ(moves->color, Color::red());
    EXPECT_EQ(alerts(), 1);
}

TEST_F(HudTest, LabelsShowWhatTheirNameSays) {
    mainscript::Score(1234);
    PlayerPrefs::setInt("OpenLevel", 7);
    PlayerPrefs::setInt("ColorBallBoost", 3);
    PlayerPrefs::setInt("FireBallBoost", -1);
    PlayerPrefs::setInt("Gems", 42);
    PlayerPrefs::setInt("Lauched", 1);  // not the first launch, which would give 5 gems
    spawn<InitScript>("Profile");
    LevelData::mode = ModeGame::Rounded;
    struct Case {
        const char* name;
        const char* text;
    };
    // The rows cover the edge cases too: a boost stock that is unset or negative shows "+", lives
    // come out full though nothing here stores them, and "Banner", a name Counter does not know,
    // keeps its text.
    const Case cases[] = {
        {"Scores", "1,234"},      {"Score", "1,234"},        {"Level", "7"},          {"Gems", "42"},
        {"Lifes", "99,999"},      {"5BallsBoost", "+"},      {"ColorBallBoost", "3"}, {"FireBallBoost", "+"},
        {"Target", "0/1"},        {"TargetDescription", "Free the flower\nin the middle!"},     {"Banner", "as made"},
    };
    std::vector<UIText*> texts;
    for (const Case& c : cases) {
        texts.push_back(label(c.name));
        // A marker text tells a label that Counter left alone from one it set to empty.
        texts.back()->text = "as made";
    }
    step();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(texts[i]->text, cases[i].text);
    }
}

// These are static functions that work from their arguments, so no scene is needed. Vertical
// counts to a fixed 6 and caps there (7 gives "6/6"), Rounded to a fixed 1 (2 gives "1/1");
// Animals takes its total from the third argument.
TEST(CounterText, TargetsPerModeAndBoostStocks) {
    EXPECT_EQ(Counter::targetText(ModeGame::Vertical, 7, 0), "6/6");
    EXPECT_EQ(Counter::targetText(ModeGame::Vertical, 3, 0), "3/6");
    EXPECT_EQ(Counter::targetText(ModeGame::Rounded, 0, 0), "0/1");
    EXPECT_EQ(Counter::targetText(ModeGame::Rounded, 2, 0), "1/1");
    EXPECT_EQ(Counter::targetText(ModeGame::Animals, 2, 5), "2/5");
    EXPECT_EQ(Counter::GetPlus(0), "+");
    EXPECT_EQ(Counter::GetPlus(-2), "+");
    EXPECT_EQ(Counter::GetPlus(3), "3");
}

TEST_F(HudTest, TargetDescriptionFollowsTheMode) {
    LevelData::mode = ModeGame::Vertical;
    EXPECT_EQ(Counter::GetTarget(), "Pop or drop the top-row balls\nmarked with stars:\n6 of them win!");
    LevelData::mode = ModeGame::Animals;
    EXPECT_EQ(Counter::GetTarget(), "Free every animal\nby cutting it loose");
    // On the map the chosen level's target counts, not the mode last read.
    scene().setName("map");
    auto* profile = spawn<InitScript>("Profile");
    // LevelData::mode is still Animals here, so getting the flower text proves that the profile's
    // target was used.
    profile->currentTarget = Target::Cherry;
    EXPECT_EQ(Counter::GetTarget(), "Free the flower\nin the middle!");
    profile->currentTarget = static_cast<Target>(ModeGame::Animals);  // what an Animals level reports
    EXPECT_EQ(Counter::GetTarget(), "Free every animal\nby cutting it loose");
}

TEST_F(HudTest, ScoreBarPlacesMarkersAndNeverOverfills) {
    LevelData::star1 = 1000;
    LevelData::star2 = 2000;
    LevelData::star3 = 3000;
    GameObject* barObj = scene().create("ScoreBar");
    barObj->addComponent<UIRect>()->size = {300, 20};
    auto* slider = barObj->addComponent<UISlider>();
    // The slider starts full: the first frame must keep that 1 as maxWidth and then empty the
    // slider for a score of 0.
    slider->value = 1;
    GameObject* star1 = scene().create("Star1", barObj);
    GameObject* star2 = scene().create("Star2", barObj);
    // Non-zero y and z show that placing a marker changes x, keeps y at 5 and sets z to 0.
    star1->transform().setLocalPosition({0, 5, 3});
    star2->transform().setLocalPosition({0, 5, 3});
    auto* bar = barObj->addComponent<ProgressBarScript>();
    step();

    EXPECT_EQ(ProgressBarScript::Instance.get(), bar);
    EXPECT_FLOAT_EQ(bar->maxWidth, 1);
    EXPECT_FLOAT_EQ(slider->value, 0);
    // Counted from the left end at -150, half of the 300 width, a third of star3 puts the marker
    // 99 along: -150 + 99 = -51. Two thirds give -150 + 198 = 48.
    EXPECT_EQ(star1->transform().localPosition(), Vector3(-51, 5, 0));
    EXPECT_EQ(star2->transform().localPosition(), Vector3(48, 5, 0));

    bar->UpdateDisplay(0.5f);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_FALSE(bar->IsFull());
    bar->UpdateDisplay(1.5f);
    // Read the value before calling IsFull(), which resets the slider to 0 when it returns true.
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_TRUE(bar->IsFull());
    EXPECT_FLOAT_EQ(slider->value, 0);  // a full bar empties when asked
    // Close thresholds still show as separate markers, each clear of the one to its right.
    LevelData::star1 = 2900;
    LevelData::star2 = 2950;
    GameObject* star3 = scene().create("Star3", barObj);
    star3->addComponent<UIRect>()->size = {30, 30};
    star3->transform().setLocalPosition({150, 5, 0});
    star1->addComponent<UIRect>()->size = {26, 26};
    star2->addComponent<UIRect>()->size = {26, 26};
    // The bar has already started, so new thresholds and marker sizes need this call to take
    // effect.
    bar->PrepareStars();
    // By proportion the two markers would sit near 140 and 145, under star3 at 150. Half of star3
    // (15) plus half of star2 (13) puts star2 at 122 or less, and star1 a full 26 further left.
    EXPECT_LE(star2->transform().localPosition().x, 150 - 15 - 13);
    EXPECT_LE(star1->transform().localPosition().x, star2->transform().localPosition().x - 26);
}

// The manager registers itself as Instance when constructed. Stars needs 3 and gets 2, then 1;
// Entity needs 2 and gets them at once, so the win comes only with the last star. LevelData is
// reset at both ends because the requested missions are static.
TEST(MissionManagerTest, WinNeedsEveryRequestedMission) {
    LevelData::reset();
    MissionManager mm;
    EXPECT_EQ(MissionManager::Instance, &mm);
    EXPECT_TRUE(mm.IsWin());  // nothing asked
    LevelData::requestMissions = {Mission(3, MissionType::Stars), Mission(2, MissionType::Entity)};
    mm.InitScore(LevelData::requestMissions);
    ASSERT_NE(mm.GetMission(MissionType::Entity), nullptr);
    EXPECT_EQ(mm.GetMission(MissionType::CircleEntity), nullptr);
    mm.AddScore(2, MissionType::Entity);
    mm.AddScore(5, MissionType::CircleEntity);  // no such mission: ignored
    mm.AddScore(2, MissionType::Stars);
    EXPECT_FALSE(mm.IsWin());
    mm.AddScore(1, MissionType::Stars);
    EXPECT_TRUE(mm.IsWin());
    LevelData::reset();
}

}  // namespace
}  // namespace bs::test

#include "GameWorld.h"
#include "flow/TargetIcon.h"
#include "platform/ui/UIImage.h"

namespace bs::test {

class TargetIconInPlay : public GameWorld {};

// The icon was chosen when the display showed, before the level was read: after a round
// level a hanging one showed the flower, at the flower picture's own (larger) size.
TEST_F(TargetIconInPlay, ShowsTheModeOfTheLevelBeingPlayedInItsOwnBox) {
    struct Case {
        ModeGame before;
        int level;
        const char* picture;
    } cases[] = {{ModeGame::Rounded, 1, "target_star"}, {ModeGame::Vertical, 4, "ball_centerball"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each row starts from a mode other than the level's own, so an icon chosen too early
        // would show the wrong picture.
        LevelData::mode = c.before;  // the level played before
        openLevel(c.level);
        ASSERT_TRUE(runUntilState(GameState::PreTutorial, 600));
        auto icons = Engine::get().scene().findObjectsOfType<TargetIcon>();
        ASSERT_EQ(icons.size(), 1u);
        GameObject& icon = icons.front()->gameObject();
        EXPECT_EQ(icon.getComponent<UIImage>()->sprite, c.picture);
        EXPECT_EQ(UIRect::sizeOf(icon), (Vector2{60, 60}));
    }
}

}  // namespace bs::test
