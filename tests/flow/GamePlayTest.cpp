/*
 * Drives the game's state holder through pauses, wins, losses and tutorials in a small simulated
 * scene, then checks which panels are visible, which sounds were recorded and what was saved. A
 * test usually sets up level data and preferences, requests a state through the static
 * GamePlay::GameStatus setter, and advances the world frame by frame until the timed sequence has
 * played out. LevelData, PlayerPrefs, Input and the audio device are reached through static calls,
 * so the order of setup matters: preferences and limits are written before the objects that depend
 * on them are stepped. The last test needs no scene and checks the shipped level files against the
 * tutorial pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameStatics.h"
#include "content/Sounds.h"
#include "field/LevelData.h"
#include "field/LevelSpecials.h"
#include "flow/GamePlay.h"
#include "flow/PreTutorial.h"
#include "flow/SoundBase.h"
#include "flow/Tutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/TextResources.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "shot/mainscript.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

/// A game scene cut down to what the state holder talks to: the panels under "Canvas", a
/// sound bank that records what it plays, and the holder itself.
class GamePlayTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        PlayerPrefs::close();
        // The recorder goes in before the clips are registered and before the sound bank exists,
        // so everything the bank plays in a test ends up in its list.
        audio = &RecordingAudio::installNew();
        Sounds::registerClips();
        canvas = scene().create("Canvas");
        // The panels start hidden, so a panel later found active was opened by the code under
        // test.
        for (const char* name : {"LevelCleared", "OutOfMoves", "MenuComplete", "MenuPreGameOver", "MenuGameOver",
                                 "PreTutorial"})
            scene().create(name, canvas)->setActive(false);
        GameObject* bank = scene().create("SoundBase");
        bank->addComponent<AudioSource>();
        bank->addComponent<SoundBase>();
        gp = spawn<GamePlay>("GamePlay");
        step();
    }
    void TearDown() override {
        TestWorld::TearDown();
        // The recorder is taken out only after the base class has torn down the world, so the
        // sound objects do not outlive the device they play through.
        AudioDevice::install(nullptr);
        PlayerPrefs::close();
    }
    // Reads the panel's own active flag, not that of its parents. The result of find is used
    // unchecked, so the name must belong to a panel that exists under the canvas.
    bool shown(const char* panel) { return canvas->transform().find(panel)->gameObject().activeSelf(); }
    // Counts exact name matches since SetUp. The list is not cleared between loop passes, so a
    // test that repeats a sequence must expect the running total.
    int played(const std::string& clip) {
        const auto& p = audio->played();
        return static_cast<int>(std::count(p.begin(), p.end(), clip));
    }
    // Converts seconds to frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so a product such as 0.6 * 60 cannot lose a frame to floating-point error:
    // 36.5 truncates to 36.
    void runSeconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }

    RecordingAudio* audio = nullptr;
    GameObject* canvas = nullptr;
    GamePlay* gp = nullptr;
};

TEST_F(GamePlayTest, SetterFollowsTheTransitionRules) {
    struct Case {
        GameState from, to, expected;
        bool preTutorialShown;
    };
    const Case cases[] = {
        {GameState::Playing, GameState::PreTutorial, GameState::PreTutorial, false},
        {GameState::BlockedGame, GameState::PreTutorial, GameState::PreTutorial, true},
        {GameState::Playing, GameState::Tutorial, GameState::Tutorial, false},
        {GameState::BlockedGame, GameState::Tutorial, GameState::Playing, false},
        {GameState::Pause, GameState::Tutorial, GameState::Playing, false},
        {GameState::Playing, GameState::Pause, GameState::Pause, false},
        {GameState::Pause, GameState::Pause, GameState::Pause, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(toString(c.from)) + " -> " + toString(c.to));
        // An earlier row may have opened this panel, so it is hidden again to keep the rows
        // independent.
        canvas->transform().find("PreTutorial")->gameObject().setActive(false);
        // Writing the field directly puts the holder in the starting state without running the
        // setter's transition rules; only the next line goes through them.
        gp->gameStatus = c.from;
        GamePlay::GameStatus(c.to);
        EXPECT_EQ(GamePlay::GameStatus(), c.expected);
        EXPECT_EQ(shown("PreTutorial"), c.preTutorialShown);
    }
}

TEST_F(GamePlayTest, WinTwiceRunsOneWinSequence) {
    LevelData::setLimitAmount(0);
    GamePlay::GameStatus(GameState::Win);
    GamePlay::GameStatus(GameState::Win);
    EXPECT_TRUE(gp->winStarted);
    EXPECT_TRUE(shown("LevelCleared"));
    // Even after a detour through another state the sequence does not start again.
    GamePlay::GameStatus(GameState::Pause);
    GamePlay::GameStatus(GameState::Win);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Win);
    // 600 frames are ten simulated seconds, an upper bound that turns a stalled sequence into a
    // failure instead of an endless loop.
    ASSERT_TRUE(runUntil([&] { return shown("MenuComplete"); }, 600));
    EXPECT_FALSE(shown("LevelCleared"));
    EXPECT_EQ(played("winSound"), 1);
    EXPECT_EQ(played("aplauds"), 1);
}

TEST_F(GamePlayTest, LoseSequenceOffersTheContinueOnlyWhenNoMovesCameBack) {
    for (bool movesAdded : {false, true}) {
        SCOPED_TRACE(movesAdded ? "five moves bought meanwhile" : "moves still at 0");
        canvas->transform().find("MenuPreGameOver")->gameObject().setActive(false);
        gp->gameStatus = GameState::Playing;
        LevelData::setLimitAmount(0);
        GamePlay::GameStatus(GameState::GameOver);
        EXPECT_TRUE(shown("OutOfMoves"));
        runSeconds(1.0);
        // The moves come back after 60 frames, while the sequence is still running. The offer has
        // to depend on the limit at the end of the wait, not on the 0 that was there when the game
        // was lost.
        if (movesAdded) LevelData::setLimitAmount(5);
        runSeconds(0.6);
        EXPECT_FALSE(shown("OutOfMoves"));
        EXPECT_EQ(shown("MenuPreGameOver"), !movesAdded);
        EXPECT_FALSE(shown("MenuGameOver")) << "only giving up at the offer loses the level";
    }
    // One sound for each of the two passes, since both share the same recorder.
    EXPECT_EQ(played("OutOfMoves"), 2);
}

TEST_F(GamePlayTest, EachWaitAfterCloseResumesPlayOnItsOwn) {
    gp->gameStatus = GameState::Pause;
    GamePlay::GameStatus(GameState::WaitAfterClose);
    // In frames: the first wait starts at 0 and the second at 30. Play has resumed by 66, which is
    // the first wait ending. The pause set there still holds at 78 and is gone by 102, which is
    // the second wait, 48 to 72 frames after its own request. A second request therefore neither
    // replaces nor extends the first.
    runSeconds(0.5);
    GamePlay::GameStatus(GameState::WaitAfterClose);  // a second panel closes
    EXPECT_EQ(GamePlay::GameStatus(), GameState::WaitAfterClose);
    runSeconds(0.6);
    ASSERT_EQ(GamePlay::GameStatus(), GameState::Playing);
    // A boost panel opens at once; the second resume still ends it.
    GamePlay::GameStatus(GameState::Pause);
    runSeconds(0.2);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Pause);
    runSeconds(0.4);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
}

TEST_F(GamePlayTest, DevelopmentKeysOnlyWithTheSwitch) {
    LevelData::setLimitAmount(10);
    Input::pushKey(Key::L, true);
    step();
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_EQ(LevelData::LimitAmount(), 10);
    // The key is still held from the earlier push, so the switch is the only thing that differs
    // between the two steps.
    GamePlay::devKeys = true;
    step();
    EXPECT_EQ(GamePlay::GameStatus(), GameState::GameOver);
    EXPECT_EQ(LevelData::LimitAmount(), 0);
}

TEST_F(GamePlayTest, PreTutorialShowsTheModeAndStartsPlay) {
    LevelData::mode = ModeGame::Rounded;
    GameObject* panel = &canvas->transform().find("PreTutorial")->gameObject();
    auto* image = scene().create("ModeImage", panel)->addComponent<UIImage>();
    scene().create("Goal", panel)->addComponent<UIImage>();
    auto* pre = panel->addComponent<PreTutorial>();
    // The mode picks the picture: Rounded must select the second entry. The list is filled before
    // the panel is shown, because the image is checked right after the state change without a step
    // in between.
    pre->pictures = {"mode_vertical", "mode_rounded"};
    // BlockedGame is the starting state from which the transition table above expects the panel to
    // open; from Playing it stays hidden.
    gp->gameStatus = GameState::BlockedGame;

    GamePlay::GameStatus(GameState::PreTutorial);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(image->sprite, "mode_rounded");
    EXPECT_EQ(played("swish1"), 1);

    pre->Stop();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_EQ(played("swish2"), 1);
}

TEST_F(GamePlayTest, TutorialShowsTheLevelsPageOrStartsPlay) {
    // Level numbers do not map to pages by a fixed offset: level 8 gives 7, while level 41 gives
    // 12, the last of the 13 labels built below.
    EXPECT_EQ(Tutorial::pageFor(1), 0);
    EXPECT_EQ(Tutorial::pageFor(8), 7);
    EXPECT_EQ(Tutorial::pageFor(41), 12);
    struct Case {
        int level;
        bool shown;
        std::string text;
    };
    // Level 15 has a page, so the panel stays open and the state is left at Pause. Level 9 has
    // none, so the panel closes itself, the label keeps its old text and play starts.
    for (const Case& c : {Case{15, true, "page 9"}, Case{9, false, "untouched"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayerPrefs::setInt("OpenLevel", c.level);
        gp->gameStatus = GameState::Pause;
        GameObject* panel = scene().create("Tutorial", canvas);
        auto* label = scene().create("Label", panel)->addComponent<UIText>();
        label->text = "untouched";
        auto* tut = panel->addComponent<Tutorial>();
        tut->label = label->gameObject().getRef<UIText>();
        for (int i = 0; i < 13; ++i) tut->labels.push_back("page " + std::to_string(i));
        step();
        EXPECT_EQ(panel->activeSelf(), c.shown);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(GamePlay::GameStatus(), c.shown ? GameState::Pause : GameState::Playing);
        // Removed before the next pass creates another panel with the same name under the same
        // canvas.
        scene().destroy(panel);
        step();
    }
}

/// The win sequence saves the level's best stars and score through the field controller.
TEST_F(GamePlayTest, WinKeepsOnlyBetterStarsAndScore) {
    struct Case {
        const char* name;
        int storedStars, storedScore;  // -1: never stored
        int newScore;
        int expectedStars, expectedScore;
    };
    // With thresholds of 1000, 2000 and 3000, a score of 2500 is worth two stars and must not
    // replace the stored three, while 6000 earns three and replaces both values. The last row
    // scores 400, below every threshold, and still expects one star.
    const Case cases[] = {
        {"fewer stars, lower score", 3, 5000, 2500, 3, 5000},
        {"higher score", 0, 5000, 6000, 3, 6000},
        {"first win", -1, -1, 1500, 1, 1500},
        {"win below the first threshold still earns a star", -1, -1, 400, 1, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a freshly loaded scene, so the rest of the loop uses its own cv and
        // holder instead of the fixture's canvas and gp.
        Engine::get().loadSceneNow("test");
        GameStatics::resetForLevel();  // as the game scene starts
        PlayerPrefs::close();
        LevelData::reset();
        LevelData::star1 = 1000;
        LevelData::star2 = 2000;
        LevelData::star3 = 3000;
        LevelData::setLimitAmount(0);
        PlayerPrefs::setInt("OpenLevel", 7);
        // A stored value of -1 leaves the key unwritten, which is different from storing 0 as the
        // second row does. The star key pads the level to three digits, while the score key does
        // not.
        if (c.storedStars >= 0) PlayerPrefs::setInt("Level.007.StarsCount", c.storedStars);
        if (c.storedScore >= 0) PlayerPrefs::setInt("Score7", c.storedScore);
        GameObject* cv = scene().create("Canvas");
        for (const char* name : {"LevelCleared", "MenuComplete"}) scene().create(name, cv)->setActive(false);
        GamePlay* holder = spawn<GamePlay>("GamePlay");
        mainscript* ms = spawn<mainscript>("Field");
        step();
        ASSERT_EQ(ms->currentLevel, 7);
        mainscript::Score(c.newScore);
        step();
        GamePlay::GameStatus(GameState::Win);
        ASSERT_TRUE(runUntil([&] { return cv->transform().find("MenuComplete")->gameObject().activeSelf(); }, 600));
        EXPECT_TRUE(holder->winStarted);
        EXPECT_EQ(PlayerPrefs::getInt("Level.007.StarsCount"), c.expectedStars);
        EXPECT_EQ(PlayerPrefs::getInt("Score7"), c.expectedScore);
    }
}

// The win was stored only when the tally ended, which a level of many moves never reached
// (and a kill during it lost the win): now it is on disk from the first frame of the win,
// and the tally's end stores the final score again.
TEST_F(GamePlayTest, AWinIsOnDiskAtOnceAndAgainWithTheFinalScore) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "bs-win-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so from here on pattern holds the real
    // directory name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    PlayerPrefs::open(pattern);
    // Reads the file afresh on each call, so it sees what was written out and not what PlayerPrefs
    // holds in memory. Parsing is told not to throw: a missing or malformed file gives a value
    // that is not an object, and the result is -1, as for an absent key.
    auto onDisk = [&](const std::string& key) {
        std::ifstream in(fs::path(pattern) / "prefs.json");
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j["values"].contains(key) ? j["values"][key]["i"].get<int>() : -1;
    };
    LevelData::star1 = 1000;
    LevelData::star2 = 2000;
    LevelData::star3 = 3000;
    LevelData::setLimitAmount(0);
    PlayerPrefs::setInt("OpenLevel", 7);
    mainscript* ms = spawn<mainscript>("Field");
    step();
    mainscript::Score(1500);
    step();
    GamePlay::GameStatus(GameState::Win);
    step();
    EXPECT_EQ(onDisk("Level.007.StarsCount"), 1);
    EXPECT_EQ(onDisk("Score7"), 1500);
    // Guards the two checks above: they prove an early save only if the sequence has not finished
    // yet.
    ASSERT_FALSE(shown("MenuComplete")) << "the tally still runs";
    // Raises the score from one star's worth to above the third threshold, so the second save can
    // be told apart from the first.
    mainscript::Score(3500);  // what the moves left add
    step();
    ASSERT_TRUE(runUntil([&] { return shown("MenuComplete"); }, 60 * 15));
    EXPECT_EQ(ms->stars, 3);
    EXPECT_EQ(onDisk("Level.007.StarsCount"), 3);
    EXPECT_EQ(onDisk("Score7"), 3500);
    // The store is closed before its directory is deleted.
    PlayerPrefs::close();
    fs::remove_all(pattern);
}

// A falling ball that comes to rest (on a creature, on the scenery) used to keep the win
// sequence waiting for ever: the result was never stored and the menu never came.
TEST_F(GamePlayTest, WinEndsWhenALastBallCannotLeave) {
    LevelData::star1 = 100;
    LevelData::star2 = 200;
    LevelData::star3 = 300;
    LevelData::setLimitAmount(0);
    PlayerPrefs::setInt("OpenLevel", 3);
    mainscript* ms = spawn<mainscript>("Field");
    step();
    mainscript::Score(150);
    ms->stars = 1;
    // A bare object with the Ball tag and no component to move it, so it can never leave by
    // itself.
    GameObject* stuck = scene().create("ball_resting");
    stuck->setTag("Ball");
    // A Ref becomes empty once its object is destroyed, so it can be checked after the sequence,
    // when the raw pointer may no longer be valid.
    Ref<GameObject> stuckRef = stuck->ref();
    GamePlay::GameStatus(GameState::Win);
    ASSERT_TRUE(runUntil([&] { return shown("MenuComplete"); }, 60 * 15));
    EXPECT_FALSE(stuckRef.get()) << "the ball that could not leave is removed";
    EXPECT_EQ(PlayerPrefs::getInt("Level.003.StarsCount"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("Score3"), 150);
}

}  // namespace
}  // namespace bs::test

namespace bs {
namespace {

// The first shipped level with each kind of special ball shows the page that explains it.
TEST(TutorialPages, EverySpecialBallIsExplainedWhereItFirstAppears) {
    using Kind = LevelSpecials::Kind;
    // Kinds may share a page, as light and cloud do. A kind missing from this map makes at()
    // throw, which fails the test, so a new kind needs an entry here.
    const std::map<Kind, int> pageOf = {{Kind::empty, 3},      {Kind::animal, 9},  {Kind::light, 10},
                                        {Kind::cloud, 10},     {Kind::black_hole, 11}, {Kind::rainbow, 11}};
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
    std::set<Kind> seen;
    // Levels are read from 1 up to the first number without a file, so a gap in the numbering
    // would end the scan early.
    for (int level = 1;
         std::filesystem::exists(std::filesystem::path(BLOOMSHOT_LEVELS_DIR) / (std::to_string(level) + ".txt"));
         ++level) {
        LevelData::reset();
        LevelData::ProcessGameText(LevelData::ReadLevelText(level), LevelData::levelFileName(level));
        for (const auto& e : LevelSpecials::load(level)) {
            // insert reports true only for a kind not seen before, so later levels with the same
            // kind are not compared.
            if (seen.insert(e.kind).second) {
                EXPECT_EQ(Tutorial::pageFor(level), pageOf.at(e.kind))
                    << LevelSpecials::name(e.kind) << " first appears at level " << level;
            }
        }
    }
    // Also catches a wrong folder: with no level files the loop never runs and 0 does not match
    // the 6 entries.
    EXPECT_EQ(seen.size(), pageOf.size()) << "every kind appears in the campaign";
    LevelData::reset();
}

}  // namespace
}  // namespace bs
