// The menu controller on the real scenes (title screen, map, level) on the fixture levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "flow/AnimationManager.h"
#include "flow/BackKey.h"
#include "flow/BoostShop.h"
#include "flow/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace bs::test {
namespace {

// Adds a recording audio device and lookups by path below the Canvas. The lookups start from the
// current scene on each call, because a scene change replaces the objects; a pointer taken from
// them should not be kept across one.
class Menus : public ProfileWorld {
protected:
    // The preferences are written after the base set-up and before a test loads its scene, so the
    // scene starts with sound and music on.
    void SetUp() override {
        ProfileWorld::SetUp();
        // A player who has been here before: no first-launch gifts.
        PlayerPrefs::setInt("Lauched", 1);
        PlayerPrefs::setInt("Sound", 1);
        PlayerPrefs::setInt("Music", 1);
        audio = &RecordingAudio::installNew();
    }
    void TearDown() override {
        // The base class goes first, while the recorder is still installed, so whatever it closes
        // still finds an audio device.
        ProfileWorld::TearDown();
        AudioDevice::install(nullptr);
    }
    // Finds hidden panels too, which is how the tests can show them. The result is null when the
    // Canvas or the path is missing.
    static GameObject* panel(const std::string& path) {
        GameObject* canvas = Engine::get().scene().find("Canvas");
        Transform* t = canvas ? canvas->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static AnimationManager* manager(const std::string& path) {
        GameObject* p = panel(path);
        return p ? p->getComponent<AnimationManager>() : nullptr;
    }
    // True only if the object and all its parents are active. A missing object counts as inactive,
    // so a mistyped path would satisfy an EXPECT_FALSE.
    static bool active(const std::string& path) {
        GameObject* p = panel(path);
        return p && p->activeInHierarchy();
    }
    // Press and release each get a frame, so the next call is seen as a new press. Tests that need
    // a key held use Input::pushKey themselves.
    void key(Key k) {
        Input::pushKey(k, true);
        step();
        Input::pushKey(k, false);
        step();
    }
    // Counts since the last audio->clear(), so clear right before the press to be measured.
    int played(const std::string& clip) const {
        int n = 0;
        for (auto& c : audio->played())
            n += c == clip;
        return n;
    }
    /// Out of moves in a level, with the continue offer showing.
    void runOutOfMoves() {
        // The state is set by hand without firing a shot. The ASSERT below leaves only this
        // helper, not the calling test.
        LevelData::setLimitAmount(0);
        GamePlay::GameStatus(GameState::GameOver);
        ASSERT_TRUE(runUntil([] { return shown("MenuPreGameOver"); }, 200));
    }
    RecordingAudio* audio = nullptr;
};

TEST_F(Menus, PlayMenuShowsTheStoredStarsOfTheChosenLevel) {
    struct Case {
        int stored;  // -1: never stored
        std::vector<bool> lit;
    };
    // The case without a stored value comes after the one that stored 2, so its key has to be
    // deleted; it must then show no stars.
    for (const Case& c : {Case{2, {true, true, false}}, Case{-1, {false, false, false}}, Case{3, {true, true, true}}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0)
            PlayerPrefs::setInt("Level.002.StarsCount", c.stored);
        else
            PlayerPrefs::deleteKey("Level.002.StarsCount");
        PlayerPrefs::setInt("Level.001.StarsCount", 1);  // level 2 is open
        openMap();
        step();
        // The level must be chosen before the panel is shown. No frame runs before the stars are
        // checked, so they are set while the panel is being activated.
        PlayerPrefs::setInt("OpenLevel", 2);
        panel("MenuPlay")->setActive(true);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(active("MenuPlay/Image/Star" + std::to_string(i + 1)), c.lit[static_cast<size_t>(i)]) << i + 1;
    }
}

TEST_F(Menus, EveryPanelButtonClicksOnce) {
    // Some buttons play the click in their handler (the menu controller's), others have it
    // added by the kit: each press is heard once, never twice or not at all.
    struct Case {
        const char* scene;
        const char* panel;  // shown first, if any
        const char* button;
    };
    for (const Case& c : {Case{"map", "MenuPlay", "MenuPlay/Close"}, Case{"map", nullptr, "TopBar/GemsBox/BuyGems"},
                          Case{"map", "BoostShop", "BoostShop/Close"}, Case{"map", "GemsShop", "GemsShop/Image/Close"},
                          Case{"menu", nullptr, "HowToPlay"}, Case{"menu", nullptr, "SettingsButton"},
                          Case{"map", "MenuPlay", "MenuPlay/Play"} /* last: it leaves the scene */}) {
        SCOPED_TRACE(c.button);
        // The scene is loaded anew for each case, so no panel or state is carried over.
        Engine::get().loadSceneNow(c.scene);
        step();
        if (c.panel)
            panel(c.panel)->setActive(true);
        step();
        // Forgets the sounds of loading and opening. The count below then covers the press alone,
        // and as no frame runs in between, the click must be played by the press itself.
        audio->clear();
        ASSERT_TRUE(UIButton::clickPath(c.button));
        EXPECT_EQ(played("click"), 1);
    }
}

TEST_F(Menus, EveryPressInALevelClicksOnce) {
    // Handlers that end in another one (a purchase closing its panel, an empty stock opening
    // its shop, the win panel's button leaving through CloseMenu) still sound once.
    struct Case {
        const char* name;
        int gems;
        const char* panel;  // shown first, if any
        const char* button;
        const char* after;  // a panel the press opens, if any
    };
    const Case cases[] = {
        {"empty stock opens the shop", 0, nullptr, "BoostFiveBalls", "BoostShop"},
        {"boost bought", 50, "BoostShop", "BoostShop/Buy", nullptr},
        {"boost short of gems", 0, "BoostShop", "BoostShop/Buy", "GemsShop"},
        {"continue short of gems", 0, "MenuPreGameOver", "MenuPreGameOver/Image/Continue", "GemsShop"},
        {"gem pack bought", 0, "GemsShop", "GemsShop/Image/Pack1", nullptr},
        {"tutorial closed", 0, "Tutorial", "Tutorial/Close", nullptr},
        {"win panel's button", 0, "MenuComplete", "MenuComplete/Image/Next", nullptr},  // last: it leaves
    };
    // All cases share this one level, so the loop has to restore gems, stock, state and panels for
    // each of them.
    play(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitScript::Gems = c.gems;
        PlayerPrefs::setInt("FiveBallsBoost", 0);
        // The profile keeps its own copy of the stock; writing the preference alone would not
        // change what the buttons see.
        profile()->ReloadBoosts();
        // An earlier case may have left the game paused, and boost buttons do nothing then.
        GamePlay::GameStatus(GameState::Playing);
        if (c.panel)
            panel(c.panel)->setActive(true);
        step();
        audio->clear();
        ASSERT_TRUE(UIButton::clickPath(c.button));
        EXPECT_EQ(played("click"), 1);
        if (c.after) {
            EXPECT_TRUE(shown(c.after));
            // Hidden directly and not through its close button, so no close handler runs between
            // cases.
            panel(c.after)->setActive(false);
        }
        for (const char* p : {"BoostShop", "GemsShop", "MenuPreGameOver", "Tutorial"})
            if (GameObject* o = panel(p))
                o->setActive(false);
    }
}

TEST_F(Menus, CompletionTallyShowsStarsHalfASecondApartAndCountsTheScoreBy500) {
    struct Case {
        int score, stars;  // the fixture's thresholds are 50, 100 and 200
        // The texts the score label passes through. 1250 goes up in steps of 500 and the last step
        // stops at the score: 500, 1,000, 1,250. 150 is less than one step, so it is reached at
        // once.
        std::vector<std::string> tally;
    };
    for (const Case& c : {Case{150, 2, {"0", "150"}}, Case{1250, 3, {"0", "500", "1,000", "1,250"}}}) {
        SCOPED_TRACE(c.score);
        play(1);
        mainscript::Score(c.score);
        // The stars are worked out from the score before the panel opens: 150 passes 50 and 100
        // for two stars, 1250 passes all three thresholds.
        step();
        ASSERT_EQ(ms()->stars, c.stars);
        audio->clear();
        // The panel's opening ends in OnFinished, which starts both tallies.
        panel("MenuComplete")->setActive(true);
        auto* label = panel("MenuComplete/Image/Scores")->getComponent<UIText>();
        // Begins with the text at opening, which has to be "0". After that only changes are added,
        // so frames with the same text leave one entry.
        std::vector<std::string> shownScores{label->text};
        // -1 means not lit yet; otherwise the game time of the first frame that showed the star.
        std::vector<double> lit(3, -1);
        // 120 frames are two seconds, enough for three stars half a second apart.
        for (int f = 0; f < 120; ++f) {
            step();
            if (label->text != shownScores.back())
                shownScores.push_back(label->text);
            for (int i = 0; i < 3; ++i)
                if (lit[static_cast<size_t>(i)] < 0 && active("MenuComplete/Image/Star" + std::to_string(i + 1)))
                    lit[static_cast<size_t>(i)] = Time::timeD();
        }
        EXPECT_EQ(shownScores, c.tally);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lit[static_cast<size_t>(i)] >= 0, i < c.stars) << "star " << i + 1;
        // Times are read once a frame, so the gap may be off by a frame; one and a half frames are
        // allowed. Both cases earn at least two stars, so these two entries are set.
        EXPECT_NEAR(lit[1] - lit[0], 0.5, 1.5 / 60);
        EXPECT_EQ(played("hit"), c.stars);
    }
}

TEST_F(Menus, LifeShopShortOfGemsOpensTheGemShopAndTakesNothing) {
    openMap();
    step();
    InitScript::Lifes = 3;
    // One gem below the price, the closest amount that must be refused.
    InitScript::Gems = 9;
    panel("LiveShop")->setActive(true);
    step();
    ASSERT_TRUE(UIButton::clickPath("LiveShop/Image/Refill"));  // its price is 10
    EXPECT_TRUE(shown("GemsShop"));
    EXPECT_TRUE(shown("LiveShop")) << "the life shop stays open";
    EXPECT_EQ(InitScript::Gems, 9);
    EXPECT_EQ(InitScript::Lifes, 3);

    // Exactly the price: 10 - 10 leaves 0, so equal must count as enough. The life shop is still
    // open from the first press and its button can be pressed again.
    InitScript::Gems = 10;
    panel("GemsShop")->setActive(false);
    ASSERT_TRUE(UIButton::clickPath("LiveShop/Image/Refill"));
    EXPECT_EQ(InitScript::Gems, 0);
    EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife);
    EXPECT_FALSE(shown("LiveShop"));
}

TEST_F(Menus, QuitLeavesEachSceneItsOwnWay) {
    struct Case {
        const char* from;
        const char* to;  // nullptr: the application quits
    };
    // The quitting case comes last, so the cases before it can expect that no quit was requested.
    for (const Case& c : {Case{"game", "map"}, Case{"map", "menu"}, Case{"menu", nullptr}}) {
        SCOPED_TRACE(c.from);
        if (std::string(c.from) == "game")
            play(1);
        else
            Engine::get().loadSceneNow(c.from);
        step();
        // Whichever AnimationManager comes first will do, since Quit chooses its way by scene and
        // not by panel.
        AnimationManager* am = Engine::get().scene().find("Canvas")->getComponentInChildren<AnimationManager>(true);
        ASSERT_NE(am, nullptr);
        am->Quit();
        step();
        if (c.to) {
            EXPECT_EQ(Engine::get().scene().name(), c.to);
            EXPECT_FALSE(Engine::get().quitRequested());
        } else {
            EXPECT_TRUE(Engine::get().quitRequested());
            // Quitting loads no other scene.
            EXPECT_EQ(Engine::get().scene().name(), "menu");
        }
    }
}

TEST_F(Menus, ContinueForGemsAddsTwelveMovesAndPlayResumes) {
    play(2);
    // A continue costs 5: four gems are refused here, and seven leave 2 further down.
    InitScript::Gems = 4;
    runOutOfMoves();
    ASSERT_TRUE(UIButton::clickPath("MenuPreGameOver/Image/Continue"));
    EXPECT_TRUE(shown("GemsShop")) << "four gems do not pay for a continue";
    // A refused purchase changes neither the moves nor the state.
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::GameOver);

    panel("GemsShop")->setActive(false);
    InitScript::Gems = 7;
    audio->clear();
    ASSERT_TRUE(UIButton::clickPath("MenuPreGameOver/Image/Continue"));
    EXPECT_EQ(LevelData::LimitAmount(), 12);
    EXPECT_EQ(InitScript::Gems, 2);
    // The new balance must also be stored, not just held in memory.
    EXPECT_EQ(PlayerPrefs::getInt("Gems", 0), 2);
    EXPECT_EQ(played("coins"), 1);
    EXPECT_FALSE(shown("MenuPreGameOver"));
    EXPECT_EQ(GamePlay::GameStatus(), GameState::WaitAfterClose);
    // The wait after a close lasts about a second, so 70 frames leave a small margin over 60.
    ASSERT_TRUE(runUntilState(GameState::Playing, 70));
    // Playing alone does not mean a ball is ready to shoot, so that is waited for separately.
    ASSERT_TRUE(runUntil([] { return ms()->canLaunch(); }, 120)) << "play goes on";
}

TEST_F(Menus, GivingUpShowsTheLostPanelWhoseButtonGoesToTheMap) {
    play(2);
    runOutOfMoves();
    ASSERT_TRUE(UIButton::clickPath("MenuPreGameOver/Image/GiveUp"));
    // Checked without a frame in between: the press itself swaps the two panels.
    EXPECT_TRUE(shown("MenuGameOver"));
    EXPECT_FALSE(shown("MenuPreGameOver"));
    step();
    auto* label = panel("MenuGameOver/Image/Play/Label")->getComponent<UIText>();
    // The button object is called Play, but both its label and its effect lead to the map.
    EXPECT_EQ(label->text, "To the map");
    ASSERT_TRUE(UIButton::clickPath("MenuGameOver/Image/Play"));
    step();
    EXPECT_EQ(Engine::get().scene().name(), "map");
}

TEST_F(Menus, EscapeInALevelPausesTimeAndASecondEscapeResumes) {
    // openLevel is used here because the test has to catch the goal card before play begins.
    openLevel(2);
    ASSERT_TRUE(runUntilState(GameState::PreTutorial, 600));
    // The goal card closes as its play button does; the same press opens no pause.
    key(Key::Escape);
    EXPECT_FALSE(shown("PreTutorial"));
    EXPECT_FALSE(shown("MenuPause")) << "only from play";
    ASSERT_TRUE(runUntilState(GameState::Playing, 120));

    // Pushed without the key() helper, so that the key stays down through the 30 frames below.
    Input::pushKey(Key::Escape, true);
    step();
    EXPECT_TRUE(shown("MenuPause"));
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Pause);
    EXPECT_TRUE(Engine::get().paused());
    // Frames still run while paused but the clock does not advance, so the two readings can be
    // compared for exact equality.
    const double t = Time::timeD();
    step(30);  // the key still held: no second press
    EXPECT_TRUE(shown("MenuPause"));
    EXPECT_EQ(Time::timeD(), t) << "game time stands still";
    // The release needs its own frame, or the next Escape would not be a new press.
    Input::pushKey(Key::Escape, false);
    step();

    key(Key::Escape);
    EXPECT_FALSE(shown("MenuPause"));
    EXPECT_FALSE(Engine::get().paused());
    // Resuming never goes straight to Playing; this state comes first and turns into Playing by
    // itself.
    EXPECT_EQ(GamePlay::GameStatus(), GameState::WaitAfterClose);
    ASSERT_TRUE(runUntilState(GameState::Playing, 70));

    // The pause button of the display opens the same panel.
    ASSERT_TRUE(UIButton::clickPath("TopBar/PauseButton"));
    EXPECT_TRUE(shown("MenuPause"));
    ASSERT_TRUE(UIButton::clickPath("MenuPause/Image/Resume"));
    EXPECT_EQ(GamePlay::GameStatus(), GameState::WaitAfterClose);
    // In the second before play resumes the button answers at once, and play resumes after it.
    step(10);
    ASSERT_TRUE(UIButton::clickPath("TopBar/PauseButton"));
    EXPECT_TRUE(shown("MenuPause")) << "the pause button is live in the wait after a close";
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Pause);
    ASSERT_TRUE(UIButton::clickPath("MenuPause/Image/Resume"));
    ASSERT_TRUE(runUntilState(GameState::Playing, 70));

    // Leaving for the map from the pause: the map runs on its own clock again.
    ASSERT_TRUE(UIButton::clickPath("TopBar/PauseButton"));
    ASSERT_TRUE(UIButton::clickPath("MenuPause/Image/Map"));
    step();
    EXPECT_EQ(Engine::get().scene().name(), "map");
    // The pause belongs to the engine and not to the scene, so leaving has to lift it or the map
    // would stand still.
    EXPECT_FALSE(Engine::get().paused());
}

// Each press does just one thing, from the innermost outwards: close the open panel, leave the map
// for the title screen, ask about quitting, then withdraw that question.
TEST_F(Menus, BackKeyOnTheMapAndTheTitleScreen) {
    openMap();
    step();
    panel("Tutorial")->setActive(true);
    key(Key::Escape);
    EXPECT_FALSE(shown("Tutorial")) << "an open panel closes first";
    EXPECT_EQ(Engine::get().scene().name(), "map");
    key(Key::Escape);
    EXPECT_EQ(Engine::get().scene().name(), "menu");
    key(Key::Escape);
    EXPECT_TRUE(shown("exit_panel"));
    key(Key::Escape);
    EXPECT_FALSE(shown("exit_panel")) << "a second press stays in the game";
    EXPECT_FALSE(Engine::get().quitRequested());
}

TEST_F(Menus, BackKeyClosesTheFriendChooserAndNothingElse) {
    // Both scenes are tried because Escape does something different in each once nothing is open:
    // the title screen asks about quitting, the map goes back to the title. The last two
    // expectations catch either happening too soon.
    for (const char* scene : {"menu", "map"}) {
        SCOPED_TRACE(scene);
        Engine::get().loadSceneNow(scene);
        step();
        ASSERT_TRUE(UIButton::clickPath("Characters"));
        step();
        ASSERT_TRUE(active("compa_select"));
        key(Key::Escape);
        EXPECT_FALSE(active("compa_select"));
        EXPECT_FALSE(shown("exit_panel")) << "the chooser closes first";
        EXPECT_EQ(Engine::get().scene().name(), scene);
    }
}

// Escape over the desktop purchase question left the map for the title screen, the question
// still open: the press answers the question first, whatever lies below it.
TEST_F(Menus, BackKeyCancelsAnOpenPurchaseQuestionFirst) {
    for (const char* scene : {"map", "menu"}) {
        SCOPED_TRACE(scene);
        Engine::get().loadSceneNow(scene);
        step();
        const int gems = InitScript::Gems;
        InitScript::Instance->BuyGemPack(100);
        step();
        // The question must be there first, or finding it gone after the key would prove nothing.
        ASSERT_NE(UIButton::findPath("Test purchase/Cancel"), nullptr);
        key(Key::Escape);
        EXPECT_EQ(UIButton::findPath("Test purchase/Cancel"), nullptr) << "the question is gone";
        EXPECT_EQ(Engine::get().scene().name(), scene);
        EXPECT_FALSE(shown("exit_panel"));
        EXPECT_EQ(InitScript::Gems, gems) << "cancelled, nothing granted";
        // The amount waiting for an answer is cleared as well, so no purchase stays pending.
        EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
    }
}

TEST_F(Menus, ALockedMapNodeSaysWhyWithAShakeAndAKnock) {
    PlayerPrefs::setInt("Level.001.StarsCount", 1);  // level 2 open, 3 locked
    openMap();
    Input::movePointer({Screen::width() * 0.5f, Screen::height() * 0.5f});  // over the map
    step();
    audio->clear();
    GameObject* node = map()->node(3);
    ASSERT_NE(node, nullptr);
    // Noted before the press, as the position the shake has to return to.
    const float x = node->transform().localPosition().x;
    // pressNode returns false for a locked node and true for an open one, as level 2 shows at the
    // end.
    EXPECT_FALSE(map()->pressNode(3));
    EXPECT_TRUE(shown("LockedHint"));
    EXPECT_FALSE(shown("MenuPlay"));
    EXPECT_EQ(panel("LockedHint/Title")->getComponent<UIText>()->text, "Level 3 is locked");
    EXPECT_EQ(panel("LockedHint/Detail")->getComponent<UIText>()->text, "Finish level 2 to open it");
    EXPECT_EQ(played("hit"), 1);
    // Three frames in, the shake is still under way and the node is off its place.
    step(3);
    EXPECT_NE(node->transform().localPosition().x, x) << "the node shakes";
    step(120);
    // Exact equality is meant: the old position is restored, so repeated presses cannot make the
    // node creep.
    EXPECT_EQ(node->transform().localPosition().x, x) << "and comes back to its place";
    EXPECT_FALSE(shown("LockedHint"));
    EXPECT_TRUE(map()->pressNode(2));
    step();
    EXPECT_TRUE(shown("MenuPlay")) << "an open node is not held up";
}

TEST_F(Menus, BoostButtons) {
    play(2);
    InitScript& p = *profile();
    // Two in stock, so that one use leaves 1 and a wrongly accepted second use would show as 0.
    PlayerPrefs::setInt("ColorBallBoost", 2);
    p.ReloadBoosts();
    GameObject* shot = ms()->catapultBall();
    ASSERT_NE(shot, nullptr);

    // Paused: nothing happens.
    GamePlay::GameStatus(GameState::Pause);
    // The click itself succeeds on a paused game; it is the handler that must do nothing.
    ASSERT_TRUE(UIButton::clickPath("BoostColorBall"));
    EXPECT_EQ(p.ColorBallBoost, 2);
    // "Ball" is the tag a ball gets from the colour boost, so it must not have it yet.
    EXPECT_NE(shot->tag(), "Ball");
    GamePlay::GameStatus(GameState::WaitAfterClose);
    ASSERT_TRUE(runUntilState(GameState::Playing, 70));

    // With a stock: the catapult's ball gets the boost; a second press keeps the stock.
    shot = ms()->catapultBall();
    ASSERT_TRUE(UIButton::clickPath("BoostColorBall"));
    EXPECT_EQ(p.ColorBallBoost, 1);
    EXPECT_EQ(shot->tag(), "Ball");
    EXPECT_EQ(shot->getComponent<SpriteRenderer>()->sprite, "ball_rainbow");
    ASSERT_TRUE(UIButton::clickPath("BoostColorBall"));
    ASSERT_TRUE(UIButton::clickPath("BoostFireBall"));
    EXPECT_EQ(p.ColorBallBoost, 1) << "the ball already carries a boost";
    EXPECT_FALSE(shot->getComponent<ball>()->fireBall);
    EXPECT_FALSE(shown("BoostShop"));

    // An empty stock opens the shop for that boost and pauses; five moves need no ball.
    PlayerPrefs::setInt("FiveBallsBoost", 0);
    p.ReloadBoosts();
    // The ball in the catapult still carries the colour boost, which blocked the fire boost above
    // but must not block this one.
    ASSERT_TRUE(UIButton::clickPath("BoostFiveBalls"));
    EXPECT_TRUE(shown("BoostShop"));
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Pause);
    EXPECT_EQ(panel("BoostShop")->getComponent<BoostShop>()->boostType, BoostType::FiveBallsBoost);
}

TEST_F(Menus, SoundSwitchIsStoredSilencesEverySourceAndHoldsInTheNextScene) {
    Engine::get().loadSceneNow("menu");
    step();
    ASSERT_TRUE(UIButton::clickPath("SettingsButton"));
    step();
    EXPECT_FALSE(active("Settings/Image/SoundButton/SoundOff/Off"));
    ASSERT_TRUE(UIButton::clickPath("Settings/Image/SoundButton"));
    // The default is the opposite of the expected value, so a missing key cannot pass. The check
    // for 1 further down uses 0 for the same reason.
    EXPECT_EQ(PlayerPrefs::getInt("Sound", 1), 0);
    EXPECT_TRUE(active("Settings/Image/SoundButton/SoundOff/Off"));
    audio->clear();
    ASSERT_TRUE(UIButton::clickPath("Settings/Image/Rate"));
    EXPECT_TRUE(audio->played().empty()) << "no clip is heard";

    ASSERT_TRUE(UIButton::clickPath("Settings/Image/MusicButton"));
    EXPECT_EQ(PlayerPrefs::getInt("Music", 1), 0);
    // The music volume is read after a frame, not straight after the press.
    step();
    EXPECT_EQ(audio->musicVolume(), 0.0f);

    // In a level: the bank and the field controller's own source start silent.
    play(2);
    step();
    EXPECT_EQ(SoundBase::Instance->source()->volume, 0.0f);
    EXPECT_EQ(ms()->getComponent<AudioSource>()->volume, 0.0f);
    audio->clear();
    ASSERT_TRUE(UIButton::clickPath("TopBar/PauseButton"));
    EXPECT_TRUE(active("MenuPause/Image/SoundButton/SoundOff/Off")) << "the pause panel shows it off";
    ASSERT_TRUE(UIButton::clickPath("MenuPause/Image/SoundButton"));
    EXPECT_EQ(PlayerPrefs::getInt("Sound", 0), 1);
    // The sound has to be on again before the click is played, or this press would be silent.
    EXPECT_EQ(played("click"), 1) << "switched on, its click is heard";
    ASSERT_TRUE(UIButton::clickPath("MenuPause/Image/Resume"));
    step();
    // The full level of this source is 0.5, not 1.
    EXPECT_EQ(ms()->getComponent<AudioSource>()->volume, 0.5f);
}

TEST_F(Menus, LinksOpenFromTheSettingsAsLogLines) {
    Engine::get().loadSceneNow("menu");
    step();
    ASSERT_TRUE(UIButton::clickPath("SettingsButton"));
    // Cleared after the panel is open, so only lines from the two presses are counted.
    Log::clear();
    ASSERT_TRUE(UIButton::clickPath("Settings/Image/Rate"));
    ASSERT_TRUE(UIButton::clickPath("Settings/Image/Policy"));
    std::vector<std::string> links;
    for (auto& l : Log::lines())
        if (l.find("open link: https://") != std::string::npos)
            links.push_back(l);
    EXPECT_EQ(links.size(), 2u);
    // Rate also stores that it was used, besides opening its link.
    EXPECT_EQ(PlayerPrefs::getInt("rate", 0), 1);
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

TEST_F(Menus, RetryAndNextLevelLeadToTheGoalPanelOfTheirLevel) {
    struct Case {
        const char* name;
        int level;
        bool win;
        const char* button;
        const char* scene;  // where the press leads
        int openLevel;      // the level chosen afterwards
    };
    // The win panel has two ways on. NextLevel raises the chosen level from 2 to 3 and reloads the
    // game scene, while Next goes to the map and keeps 2. Level 6 is the last, so only Next is
    // left there.
    const Case cases[] = {
        {"lost: the same level again", 2, false, "MenuGameOver/Image/Retry", "game", 2},
        {"won: the next level", 2, true, "MenuComplete/Image/NextLevel", "game", 3},
        {"won: the map as before", 2, true, "MenuComplete/Image/Next", "map", 2},
        {"won the last level: no next level, the map", 6, true, "MenuComplete/Image/Next", "map", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.level);
        // Taken once the level is running, so the comparison at the end covers the loss or win and
        // the press.
        const int lives = InitScript::Lifes;
        if (c.win) {
            GamePlay::GameStatus(GameState::Win);
            // Up to seven seconds, as the win has its own sequence before the panel appears.
            ASSERT_TRUE(runUntil([] { return shown("MenuComplete"); }, 60 * 7));
            EXPECT_EQ(active("MenuComplete/Image/NextLevel"), c.level != 6) << "hidden after the last level";
        } else {
            runOutOfMoves();
            ASSERT_TRUE(UIButton::clickPath("MenuPreGameOver/Image/GiveUp"));
            ASSERT_TRUE(shown("MenuGameOver"));
        }
        step(40);  // the panel's opening
        audio->clear();
        ASSERT_TRUE(UIButton::clickPath(c.button));
        EXPECT_EQ(played("click"), 1);
        step();
        EXPECT_EQ(Engine::get().scene().name(), c.scene);
        EXPECT_EQ(PlayerPrefs::getInt("OpenLevel", 0), c.openLevel);
        if (std::string(c.scene) == "game") {
            ASSERT_TRUE(runUntilState(GameState::PreTutorial, 600)) << "through the level's goal panel";
            EXPECT_TRUE(shown("PreTutorial"));
            // The stored choice and the level really loaded must agree.
            EXPECT_EQ(ms()->currentLevel, c.openLevel);
        }
        EXPECT_EQ(InitScript::Lifes, lives) << "a loss costs no life";
    }
}

TEST_F(Menus, PauseButtonWorksInTheSecondAfterAPanelCloses) {
    play(2);
    ASSERT_TRUE(UIButton::clickPath("TopBar/PauseButton"));
    ASSERT_TRUE(UIButton::clickPath("MenuPause/Image/Resume"));
    ASSERT_EQ(GamePlay::GameStatus(), GameState::WaitAfterClose);
    // Ten frames are well inside the wait of about a second, so the press meets WaitAfterClose and
    // not Playing.
    step(10);
    ASSERT_TRUE(UIButton::clickPath("TopBar/PauseButton"));
    EXPECT_TRUE(shown("MenuPause"));
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Pause);
    EXPECT_TRUE(Engine::get().paused());
    ASSERT_TRUE(UIButton::clickPath("MenuPause/Image/Resume"));
    ASSERT_TRUE(runUntilState(GameState::Playing, 70));
}

TEST_F(Menus, WonPanelShowsTheStoredBestOnlyOnceTheScoreHasCounted) {
    play(1);
    // The stored best differs from the score of 1250, so the board cannot pass by showing the
    // wrong one. This key has the plain level number, unlike the padded "Level.001" keys.
    PlayerPrefs::setInt("Score1", 4105);
    mainscript::Score(1250);
    step();
    panel("MenuComplete")->setActive(true);
    auto* score = panel("MenuComplete/Image/Scores")->getComponent<UIText>();
    bool boardDuringCount = false;
    // Ends as soon as the label shows the final score. The board is looked at before each step, so
    // only frames in which the count was still running are included.
    for (int f = 0; f < 120 && score->text != "1,250"; ++f) {
        boardDuringCount = boardDuringCount || active("MenuComplete/Image/Board");
        step();
    }
    EXPECT_FALSE(boardDuringCount);
    // The board may take one frame after the final number to appear.
    step();
    EXPECT_TRUE(active("MenuComplete/Image/Board"));
    EXPECT_EQ(panel("MenuComplete/Image/Board/Slot/Score")->getComponent<UIText>()->text, "4,105");
}

}  // namespace
}  // namespace bs::test
