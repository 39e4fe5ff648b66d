/*
 * Checks when full-screen adverts may show, what a watched video pays out, and how the advert
 * settings file is read. The pacing tests run the advert components over a headless back end that
 * counts loads and shows: a test starts a level, lets play time pass by stepping frames, then
 * changes the game state, which is the moment an interstitial can appear. The schedule in the
 * settings and the credit in ads_banner::j can both ask for one, under the same quiet time and
 * interval. The reader tests at the end need no scene and feed text or files straight to
 * LevelEditorBase.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestWorld.h"
#include "ads/AdPacing.h"
#include "ads/AdmobKELDO_Interstitial.h"
#include "ads/AdsEvents.h"
#include "ads/KELDO_GMA_Connector.h"
#include "ads/LevelEditorBase.h"
#include "ads/ads_banner.h"
#include "field/LevelData.h"
#include "flow/AnimationManager.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/LevelCounter.h"
#include "platform/ads/AdBackEnd.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HeadlessAds.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace bs::test {

namespace {

/// A level cut down to what the adverts talk to: the state holder, the settings object with
/// a schedule, the advert component and the interstitial wrapper, and the credit of the level.
class AdvertPacingTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        PlayerPrefs::close();
        Log::setEcho(false);
        // The raw pointer is taken before install() receives ownership, so tests can steer the
        // back end and read its counts. It goes in before the advert components are spawned, so
        // that their loads go through it.
        auto be = std::make_unique<HeadlessAds>();
        ads = be.get();
        AdBackEnd::install(std::move(be));
        // The tests lean on these numbers: playFor(6) gets past the 5 quiet seconds, wins 12 s
        // apart fall inside the 60 s interval, and a watched video adds 7 gems.
        Templates::define("LevelEditorBase", [](GameObject& root, Scene&) {
            auto* s = root.addComponent<LevelEditorBase>();
            s->quietSecondsAtLevelStart = 5;
            s->minSecondsBetweenInterstitials = 60;
            s->rewardedGems = 7;
        });
        spawn<AdsEvents>("AdsEvents");
        spawn<AdmobKELDO_Interstitial>("AdmobKELDO_Interstitial")->InterstitialAdUnitID = "wrapper";
        step();
    }
    // Takes the back end out while the engine still stands. `ads` does not own it and must not be
    // used after this.
    void TearDown() override {
        AdBackEnd::install(nullptr);
        Log::setEcho(true);
        TestWorld::TearDown();
    }
    // Set a schedule through this after startLevel(), not before: the new scene has a settings
    // object of its own.
    LevelEditorBase& settings() { return *LevelEditorBase::get(); }
    /// A new level scene of level `n`: the persistent advert objects stay, the credit rises.
    void startLevel(int n) {
        // The order matters: the level number is stored and the count raised before GamePlay and
        // ads_banner exist, so both meet the new level from their first frame. After the step the
        // level's credit is settled, and tests read ads_banner::j straight away.
        PlayerPrefs::setInt("OpenLevel", n);
        Engine::get().loadSceneNow("test");
        ++LevelCounter::levelsCounted;
        settings();  // every scene has its settings object
        spawn<GamePlay>("GamePlay");
        spawn<ads_banner>("ads_banner");
        step();
        GamePlay::GameStatus(GameState::BlockedGame);
    }
    // Enters Playing and runs 60 frames for each second, so playFor(6) is 360 frames. The state is
    // still Playing afterwards; the caller makes the next change.
    void playFor(double seconds) {
        GamePlay::GameStatus(GameState::Playing);
        step(static_cast<int>(seconds * 60));
    }
    // A running total over the levels of a test, not a count per level, unless the test clears
    // `counts` itself.
    int shown() const { return ads->counts.interstitialsShown; }
    HeadlessAds* ads = nullptr;
};

// With a period of 3, counts 6 and 3 are due and 4 is not. A count of 0 shows nothing either,
// although 0 divides by 3.
TEST_F(AdvertPacingTest, ScheduleRuleShowsEveryNthLevelAndLoadsTheNext) {
    struct Case {
        int levelsCounted;
        int shown;
    };
    for (const Case& c : {Case{6, 1}, Case{0, 0}, Case{4, 0}, Case{3, 1}}) {
        SCOPED_TRACE("levelsCounted " + std::to_string(c.levelsCounted));
        // Forgets the last show. Otherwise the advert of the first case would hold back the one
        // due in the last, about 18 s of play later and so inside the 60 s interval.
        AdPacing::reset();
        ads->counts = {};
        startLevel(40);  // no credit decision of its own: only the rule may show
        // Both values are set after startLevel(), which has just raised the count and let the
        // banner object run.
        ads_banner::j = 0;
        LevelCounter::levelsCounted = c.levelsCounted;
        settings().adsEvents = {{GameState::Win, AdType::AdmobInterstitial, 3}};
        playFor(6);
        // Read after the play time and just before the win, so that the one extra load can only
        // come from the win's advert.
        const int loadsBefore = ads->counts.interstitialsLoaded;
        GamePlay::GameStatus(GameState::Win);
        GamePlay::GameStatus(GameState::Win);  // the same state again is no new moment
        step();
        EXPECT_EQ(shown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(ads->counts.interstitialsLoaded, loadsBefore + 1) << "the next one loads";
            EXPECT_TRUE(AdsEvents::THIS->interstitial->isLoaded());
        }
    }
}

// The credits come in pairs, at the start of a level and after its win. Level 5 starts and ends at
// 1, too little for an advert; level 6 reaches 2, shows one and drops to 0; level 7 is back at 1
// and shows nothing.
TEST_F(AdvertPacingTest, CreditOfLevelsFiveSixSevenGoesOneTwoShownThenOne) {
    settings();  // no schedule: only the credit
    std::vector<int> credits;
    std::vector<int> shownAfter;
    for (int level : {5, 6, 7}) {
        startLevel(level);
        credits.push_back(ads_banner::j);
        playFor(6);
        GamePlay::GameStatus(GameState::Win);
        step(2);
        shownAfter.push_back(shown());
        credits.push_back(ads_banner::j);
    }
    EXPECT_EQ(credits, (std::vector<int>{1, 1, 2, 0, 1, 1}));
    EXPECT_EQ(shownAfter, (std::vector<int>{0, 1, 1}));
}

TEST_F(AdvertPacingTest, OneAdvertPerMomentAndOnePerInterval) {
    // The rule and the credit both fire on the second win: one advert. On the fourth win both
    // fire again, 12 s later: nothing, and the credit is kept for the fifth win, 60 s on.
    std::vector<int> shownAfter, credit;
    for (int level : {1, 2, 3, 4, 5}) {
        startLevel(level);
        settings().adsEvents = {{GameState::Win, AdType::AdmobInterstitial, 2}};
        // The fifth win comes 12 + 55 = 67 s after the advert of the second, past the interval. A
        // count of 5 is no multiple of 2, so this advert is paid by the credit alone, which falls
        // from 2 to 0.
        playFor(level == 5 ? 55 : 6);
        GamePlay::GameStatus(GameState::Win);
        step(2);
        shownAfter.push_back(shown());
        credit.push_back(ads_banner::j);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{0, 1, 1, 1, 2}));
    EXPECT_EQ(credit, (std::vector<int>{1, 0, 1, 2, 0}));
}

TEST_F(AdvertPacingTest, NeverDuringPlayNorInTheFirstSecondsOfALevel) {
    startLevel(40);
    // With a period of 1 the level count holds nothing back, so what keeps an advert away here is
    // the pacing.
    settings().adsEvents = {{GameState::Playing, AdType::AdmobInterstitial, 1},
                            {GameState::Pause, AdType::AdmobInterstitial, 1},
                            {GameState::GameOver, AdType::AdmobInterstitial, 1}};
    GamePlay::GameStatus(GameState::Pause);  // one second into the level
    step();
    EXPECT_EQ(shown(), 0) << "the level has just started";
    // Entering Playing is itself a scheduled moment here, and must still show nothing. The 10 s
    // also use up the quiet time before GameOver.
    playFor(10);
    EXPECT_EQ(shown(), 0) << "never during play";
    GamePlay::GameStatus(GameState::GameOver);
    step();
    EXPECT_EQ(shown(), 1);
}

TEST_F(AdvertPacingTest, WrapperInterstitialThatFailsIsNotShownOneThatArrivesLateShowsAtTheNextMoment) {
    startLevel(3);
    playFor(6);
    ads->failLoads(true, "No fill");
    // Puts an advert whose load fails in place of the one prepared in SetUp, so the request below
    // finds nothing to show.
    KELDO_GMA_Connector::InitializeInterstitial("late", {});  // not prepared yet
    EXPECT_EQ(AdmobKELDO_Interstitial::instance->showInterstitial(), KELDO_GMA_Connector::Outcome::Waiting);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(KELDO_GMA_Connector::interstitialShowOnLoad) << "a failed advert is not waited for";

    ads->failLoads(false);
    // Now the load neither fails nor finishes until releaseLoads(), so this request stays open,
    // unlike the failed one above.
    ads->holdLoads(true);
    EXPECT_EQ(AdmobKELDO_Interstitial::instance->showInterstitial(), KELDO_GMA_Connector::Outcome::Waiting);
    ads->releaseLoads();  // it arrives during play
    EXPECT_EQ(shown(), 0);
    // No schedule is set in this test, so the advert shown here is the one that was left waiting.
    GamePlay::GameStatus(GameState::Win);
    EXPECT_EQ(shown(), 1) << "shown at the next moment the rules allow";
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Win) << "the state is not changed for the advert";
}

TEST_F(AdvertPacingTest, ScheduleInterstitialThatFailedIsLoadedAgainAndShownAtALaterMoment) {
    startLevel(40);
    settings().adsEvents = {{GameState::GameOver, AdType::AdmobInterstitial, 1},
                            {GameState::Win, AdType::AdmobInterstitial, 1}};
    ads->failLoads(true, "No fill");
    // Replaces the schedule's advert with one that has already failed. Loads work again from the
    // next line on, so the retry at GameOver can succeed.
    AdsEvents::THIS->interstitial = ads->createInterstitial("schedule");
    AdsEvents::THIS->interstitial->load({});
    ads->failLoads(false);
    playFor(6);
    GamePlay::GameStatus(GameState::GameOver);
    EXPECT_EQ(shown(), 0) << "not loaded at this moment";
    EXPECT_TRUE(AdsEvents::THIS->interstitial->isLoaded()) << "loaded again for the next one";
    GamePlay::GameStatus(GameState::WaitAfterClose);
    // Only a second of play separates the two moments. The advert still shows at the win, so a
    // moment that showed nothing does not start the 60 s interval.
    playFor(1);
    GamePlay::GameStatus(GameState::Win);
    EXPECT_EQ(shown(), 1);
}

TEST_F(AdvertPacingTest, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
    scene().create("Profile")->addComponent<InitScript>();
    GameObject* canvas = scene().create("Canvas");
    GameObject* shop = scene().create("GemsShop", canvas);
    step();
    AdsEvents& a = *AdsEvents::THIS;
    a.currentReward = RewardedAdsType::GetGems;
    const int gems = InitScript::Gems;

    // Closing early still counts as shown, so ShowRewardedAds() returns true; the gems and the
    // open shop tell that no reward was given.
    ads->closeRewardedEarly = true;
    ASSERT_TRUE(a.RewardedVideoReady());
    EXPECT_TRUE(a.ShowRewardedAds());
    EXPECT_EQ(InitScript::Gems, gems);
    EXPECT_TRUE(shop->activeSelf());

    ads->closeRewardedEarly = false;
    // No frame passes between the two videos, so the interval between interstitials does not hold
    // back a video the player asks for.
    ASSERT_TRUE(a.RewardedVideoReady()) << "the next video loads after each one";
    EXPECT_TRUE(a.ShowRewardedAds());
    EXPECT_EQ(InitScript::Gems, gems + 7);
    EXPECT_FALSE(shop->activeSelf()) << "the shop closes with the reward";
}

TEST_F(AdvertPacingTest, WatchedVideoRestoresLivesOrContinuesTheLevel) {
    startLevel(2);
    scene().create("Profile")->addComponent<InitScript>();
    GameObject* canvas = scene().create("Canvas");
    GameObject* lives = scene().create("LiveShop", canvas);
    GameObject* goOn = scene().create("MenuPreGameOver", canvas);
    goOn->addComponent<AnimationManager>()->PlayOnEnable = false;
    step();
    AdsEvents& a = *AdsEvents::THIS;

    InitScript::Lifes = 3;
    a.currentReward = RewardedAdsType::GetLifes;
    EXPECT_TRUE(a.ShowRewardedAds());
    EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife);
    EXPECT_FALSE(lives->activeSelf());

    playFor(6);
    // Starting from 0, the limit after the video is exactly the moves granted.
    LevelData::setLimitAmount(0);
    GamePlay::GameStatus(GameState::GameOver);
    a.currentReward = RewardedAdsType::GetGoOn;
    EXPECT_TRUE(a.ShowRewardedAds());
    EXPECT_EQ(LevelData::LimitAmount(), AnimationManager::kGoOnMoves);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::WaitAfterClose) << "play goes on";
    EXPECT_FALSE(goOn->activeSelf());
}

TEST(LevelEditorBaseRead, EveryLineSetsItsValueOrNamesItsProblem) {
    struct Case {
        const char* line;
        const char* problem;  // empty: read without a problem
    };
    // Each line is read alone, so its outcome cannot depend on another. A bad value, a bad link,
    // an unknown name and a line without "=" are each reported in their own words.
    const Case cases[] = {
        {"rewardedGems = 12", ""},
        {"rewardedGems = lots", "rewardedGems must be a whole number"},
        {"rewardedGems = -1", "rewardedGems must be a whole number"},
        {"minSecondsBetweenInterstitials = 30.5  # comment", ""},
        {"testFailRate = 1.5", "testFailRate must be a number from 0 to 1"},
        {"testFailRate = nan", "testFailRate must be a number"},
        {"bannerSize = Huge", "bannerSize must be"},
        {"bannerPosition = BottomLeft", ""},
        {"testDevices = A, B ,, C", ""},
        {"adsEvent = Win AdmobInterstitial 3", ""},
        {"adsEvent = Winning AdmobInterstitial 3", "\"Winning\" is not a game state"},
        {"adsEvent = Win Popup 3", "\"Popup\" is not an advert type"},
        {"adsEvent = Win AdmobInterstitial", "adsEvent needs"},
        {"rateURL = javascript:alert(1)", "rateURL must be a web link"},
        {"privacyURL = https://example.org/privacy", ""},
        {"colour = blue", "unknown setting \"colour\""},
        {"just words", "no \"=\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LevelEditorBase s;
        auto problems = s.read(std::string("# settings\n\n") + c.line + "\r\n", "set.txt");
        if (*c.problem) {
            // An assertion rather than an expectation, as the next lines read problems[0].
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].rfind("set.txt:3: ", 0), 0u) << problems[0];
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        } else {
            // The message is built only on failure, so problems[0] is not touched when the list is
            // empty.
            EXPECT_TRUE(problems.empty()) << problems[0];
        }
    }
    // Eight lines in one text, two of them bad (testFailRate and rateURL): the other six must
    // still take effect.
    LevelEditorBase s;
    EXPECT_TRUE(s.read("rewardedGems = 12\ntestFailRate = 1.5\nminSecondsBetweenInterstitials = 30.5\n"
                       "testDevices = A, B ,, C\nbannerPosition = BottomLeft\nadsEvent = Win AdmobInterstitial 3\n"
                       "adsEvent = GameOver AdmobInterstitial 1\nrateURL = ftp://x\n",
                       "f")
                    .size() == 2);
    EXPECT_EQ(s.rewardedGems, 12);
    EXPECT_EQ(s.testFailRate, 0.1f) << "a bad value keeps the built-in one";
    EXPECT_EQ(s.minSecondsBetweenInterstitials, 30.5f);
    // Spaces around a name are trimmed and the empty entry between the two commas is dropped.
    EXPECT_EQ(s.testDevices, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(s.bannerPosition, AdPosition::BottomLeft);
    // Repeated adsEvent lines add up in file order instead of replacing one another.
    EXPECT_EQ(s.adsEvents, (std::vector<AdEvents>{{GameState::Win, AdType::AdmobInterstitial, 3},
                                                  {GameState::GameOver, AdType::AdmobInterstitial, 1}}));
    EXPECT_TRUE(s.rateURL.empty());
}

TEST(LevelEditorBaseRead, TheShippedFileReadsWithoutProblems) {
    LevelEditorBase s;
    testing::internal::CaptureStderr();
    // readFile() reports problems through the log, so the log is emptied first and then searched
    // for lines about the advert settings.
    Log::clear();
    EXPECT_TRUE(s.readFile(LevelEditorBase::defaultFile()));
    // Called to end the capture; the text itself is not needed.
    testing::internal::GetCapturedStderr();
    for (const std::string& l : Log::lines())
        EXPECT_EQ(l.find("advert settings"), std::string::npos) << l;
    EXPECT_FALSE(s.adsEvents.empty());
    EXPECT_FALSE(s.privacyURL.empty());
}

// Log lines echoed the settings file's raw control bytes: an escape sequence in a value moved
// the terminal's cursor, a carriage return forged a line. Every line now writes them as \xNN.
TEST(LevelEditorBaseRead, ControlBytesFromTheFileAreEscapedInTheLog) {
    // Two literals are split in the middle because a \x escape takes in every hex digit that
    // follows: "\x07bell" would read the "be" as part of the number. The "\r" case has no "\n"
    // after it, so both halves form one unknown key.
    struct Case {
        std::string text, shows;
    } cases[] = {
        {"bannerSize=\x1b[2J\x1b[31mHuge\n", "not \"\\x1b[2J\\x1b[31mHuge\""},
        {"nonsense\rrewardedGems=5\n", "unknown setting \"nonsense\\x0drewardedGems\""},
        {"\x07" "bell=1\n", "unknown setting \"\\x07bell\""},
        {"rateURL=\xc2\x9b" "31m\n", "\\u009b31m"},
    };
    const std::string file = ::testing::TempDir() + "/control-bytes.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << c.text;
        LevelEditorBase s;
        Log::clear();
        testing::internal::CaptureStderr();
        s.readFile(file);
        const std::string err = testing::internal::GetCapturedStderr();
        // Each case has one problem and must give one line; a second would mean that a control
        // byte had split it.
        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string& l = Log::lines()[0];
        EXPECT_NE(l.find(c.shows), std::string::npos) << l;
        for (const std::string& out : {l, err})
            for (size_t i = 0; i + 1 < out.size(); ++i) {  // the echo's own newline ends it
                // Without the cast, bytes from 0x80 up could be negative where char is signed and
                // would fail the comparison with 0x20.
                const auto b = static_cast<unsigned char>(out[i]);
                EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "raw byte " << int(b) << " at " << i;
            }
    }
}

}  // namespace

}  // namespace bs::test
