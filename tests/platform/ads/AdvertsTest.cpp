/*
 * Checks the two advert back ends through the interface the game uses: create an advert, load it,
 * show it, and listen to its events. The headless one answers within the call unless loads are
 * held, so its tests compare event lists and counters. The desktop one works on time passed to
 * tick() and builds real interface objects, so its tests advance the clock, then look up and click
 * those objects by their scene paths. The last test covers the engine's hold, which stops game
 * time while the interface still takes presses.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/ads/AdBackEnd.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/DesktopAds.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HeadlessAds.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs::test {

namespace {

/// What an advert told its subscribers, in order.
struct Heard {
    std::vector<std::string> events;
    // The handlers capture this Heard by address, so it must not be copied or moved once it is
    // watching: events would still go to the old object.
    void watch(AdUnit& u) {
        u.loaded.subscribe([this] { events.push_back("loaded"); });
        u.failedToLoad.subscribe([this](const std::string& m) { events.push_back("failed: " + m); });
    }
    void watch(FullScreenAd& a) {
        // The cast picks the AdUnit overload; without it this call would choose the FullScreenAd
        // overload again and never end.
        watch(static_cast<AdUnit&>(a));
        a.closed.subscribe([this](bool end) { events.push_back(end ? "closed at the end" : "closed early"); });
    }
};

class HeadlessAdsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto be = std::make_unique<HeadlessAds>();
        // The raw pointer is taken before the move hands the back end over, because be is empty
        // afterwards. It is borrowed, so it must not be used once TearDown has installed nullptr.
        ads = be.get();
        AdBackEnd::install(std::move(be));
    }
    void TearDown() override {
        AdBackEnd::install(nullptr);
        TestWorld::TearDown();
    }
    HeadlessAds* ads = nullptr;
};

TEST_F(HeadlessAdsTest, LoadsAtOnceFailsWhenToldAndWaitsWhenHeld) {
    auto a = ads->createInterstitial("unit-a");
    Heard heard;
    heard.watch(*a);
    EXPECT_FALSE(a->show()) << "nothing shows before it has loaded";
    a->load(AdRequest().addTestDevice("DEV1"));
    EXPECT_TRUE(a->isLoaded());

    auto b = ads->createInterstitial("unit-b");
    heard.watch(*b);
    ads->failLoads(true, "No fill");
    b->load({});
    EXPECT_FALSE(b->isLoaded());
    EXPECT_FALSE(b->show());

    ads->failLoads(false);
    ads->holdLoads(true);
    auto c = ads->createInterstitial("unit-c");
    heard.watch(*c);
    c->load({});
    c->load({});  // a second load while one is on the way is ignored
    EXPECT_TRUE(c->isLoading());
    EXPECT_EQ(ads->waitingLoads(), 1);
    ads->releaseLoads();
    EXPECT_TRUE(c->isLoaded());

    // One entry each for a, b and c, in that order: the refused show() calls and the second
    // c->load() add nothing. The counters agree, with a and c loaded and b failed.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "failed: No fill", "loaded"}));
    EXPECT_EQ(ads->counts.interstitialsLoaded, 2);
    EXPECT_EQ(ads->counts.interstitialsFailed, 1);
    EXPECT_EQ(ads->counts.interstitialsShown, 0);
    const auto& calls = ads->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "interstitial.load unit=unit-a test=DEV1"), calls.end());
}

TEST_F(HeadlessAdsTest, ShownAdvertsCloseAndMustLoadAgain) {
    struct Case {
        bool rewarded, closeEarly;
        const char* heard;
        int completed;
    };
    // Closing early matters only for a rewarded video: an interstitial reports "closed at the end"
    // with the flag on or off, and does not count as completed. Of the four rows only the rewarded
    // video left to run earns a completion.
    for (const Case& c : {Case{false, false, "closed at the end", 0}, Case{false, true, "closed at the end", 0},
                          Case{true, false, "closed at the end", 1}, Case{true, true, "closed early", 0}}) {
        SCOPED_TRACE(std::string(c.rewarded ? "rewarded" : "interstitial") + (c.closeEarly ? ", closed early" : ""));
        // The rows share one back end, so without this reset the completion counted in the third
        // row would still be there in the fourth, which expects 0.
        ads->counts = {};
        ads->closeRewardedEarly = c.closeEarly;
        auto ad = c.rewarded ? ads->createRewardedVideo("r") : ads->createInterstitial("i");
        Heard heard;
        heard.watch(*ad);
        ad->load({});
        EXPECT_TRUE(ad->show());
        EXPECT_FALSE(ad->isShowing());
        EXPECT_FALSE(ad->isLoaded()) << "a shown advert is used up";
        EXPECT_FALSE(ad->show());
        EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", c.heard}));
        EXPECT_EQ(ads->counts.rewardedCompleted, c.completed);
    }
}

TEST_F(HeadlessAdsTest, BannerShowsOnceLoadedAndHidesWithoutUnloading) {
    ads->holdLoads(true);
    auto b = ads->createBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
    b->load({});
    // The wish to show is remembered while the load is held: releaseLoads() alone makes the banner
    // appear, with no second show().
    b->show();
    EXPECT_FALSE(ads->bannerShown()) << "still loading";
    ads->releaseLoads();
    EXPECT_TRUE(ads->bannerShown());
    b->hide();
    EXPECT_FALSE(ads->bannerShown());
    EXPECT_TRUE(b->isLoaded());
    b.reset();
    EXPECT_TRUE(ads->banners().empty()) << "the back end does not keep a banner alive";
}

class DesktopAdsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto be = std::make_unique<DesktopAds>(DesktopAds::Look{}, 1);
        ads = be.get();
        AdBackEnd::install(std::move(be));
        ads->setNetwork(0, 1.5f);
    }
    void TearDown() override {
        AdBackEnd::install(nullptr);
        Screen::setSize(540, 960);
        TestWorld::TearDown();
    }
    DesktopAds* ads = nullptr;
};

TEST_F(DesktopAdsTest, LoadsArriveAfterTheDelayOrFailWithAMessage) {
    auto a = ads->createInterstitial("i");
    Heard heard;
    heard.watch(*a);
    a->load({});
    // The delay is 1.5 seconds: after 1.0 the load is still on its way, and after another 0.6, 1.6
    // in total, it has arrived.
    ads->tick(1.0);
    EXPECT_FALSE(a->isLoaded());
    ads->tick(0.6);
    EXPECT_TRUE(a->isLoaded());

    ads->setNetwork(1, 0.5f);
    auto b = ads->createInterstitial("i");
    heard.watch(*b);
    b->load({});
    // A tick exactly as long as the 0.5 second delay is enough. The failure must have been
    // reported by now, since isLoaded() alone would also be false for a load still on its way.
    ads->tick(0.5);
    EXPECT_FALSE(b->isLoaded());
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[0], "loaded");
    EXPECT_EQ(heard.events[1].rfind("failed: ", 0), 0u);
    EXPECT_GT(heard.events[1].size(), std::string("failed: ").size()) << "a failure says why";
}

TEST_F(DesktopAdsTest, InterstitialCoversTheScreenUntilItsCountdownEndsAndItIsClosed) {
    auto a = ads->createInterstitial("unit-0042");
    Heard heard;
    heard.watch(*a);
    a->load({});
    ads->tick(2);
    ASSERT_TRUE(a->show());
    EXPECT_TRUE(ads->covering());
    GameObject* close = scene().findPath("AdvertCanvas/Interstitial/Close");
    ASSERT_NE(close, nullptr);
    // A neutral card: the unit's identifier is for the log, not for the player.
    std::vector<UIText*> texts;
    scene().findPath("AdvertCanvas/Interstitial")->getComponentsInChildren<UIText>(texts);
    EXPECT_FALSE(texts.empty());
    for (UIText* t : texts)
        EXPECT_EQ(t->text.find("unit-0042"), std::string::npos) << t->gameObject().name();
    EXPECT_FALSE(close->getComponent<UIButton>()->interactable);
    EXPECT_FALSE(UIButton::clickPath("AdvertCanvas/Interstitial/Close"));
    ads->closeAdvert();
    EXPECT_TRUE(ads->covering()) << "not before the countdown ends";
    // Until this tick the Close button refuses the click and closeAdvert() has no effect either,
    // so neither way gets round the countdown.
    ads->tick(ads->interstitialSeconds);
    EXPECT_TRUE(close->getComponent<UIButton>()->interactable);
    EXPECT_TRUE(UIButton::clickPath("AdvertCanvas/Interstitial/Close"));
    EXPECT_FALSE(ads->covering());
    EXPECT_EQ(heard.events.back(), "closed at the end");
}

TEST_F(DesktopAdsTest, RewardedVideoClosedBeforeItsEndEarnsNothing) {
    for (bool waitForTheEnd : {false, true}) {
        SCOPED_TRACE(waitForTheEnd ? "watched" : "closed early");
        auto v = ads->createRewardedVideo("r");
        Heard heard;
        heard.watch(*v);
        v->load({});
        ads->tick(2);
        ASSERT_TRUE(v->show());
        // Unlike the interstitial's, this Close button already works after one second; what
        // changes is the event, which tells the game whether the video was watched to its end.
        ads->tick(waitForTheEnd ? ads->rewardedSeconds : 1.0);
        EXPECT_TRUE(UIButton::clickPath("AdvertCanvas/RewardedVideo/Close"));
        EXPECT_FALSE(ads->covering());
        EXPECT_EQ(heard.events.back(), waitForTheEnd ? "closed at the end" : "closed early");
        step();  // the closed cover goes at the end of the frame
    }
}

TEST_F(DesktopAdsTest, BannerStripKeepsToTheBottomEdgeWhateverItsSize) {
    struct Case {
        int w, h;
        AdSize size;
        AdPosition position;
    };
    // The third row asks for Top and the fourth for BottomLeft, yet all four expect the strip on
    // the bottom edge and within the screen's width.
    for (const Case& c : {Case{540, 960, AdSize::SmartBanner, AdPosition::Bottom},
                          Case{540, 1170, AdSize::MediumRectangle, AdPosition::Bottom},
                          Case{600, 800, AdSize::LeaderBoard, AdPosition::Top},
                          Case{720, 1600, AdSize::Banner, AdPosition::BottomLeft}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + toString(c.size));
        Screen::setSize(c.w, c.h);
        auto b = ads->createBanner("b", c.size, c.position);
        b->load({});
        b->show();
        ads->tick(2);
        GameObject* strip = scene().findPath("AdvertBanner/Banner");
        ASSERT_NE(strip, nullptr);
        const Rect r = strip->getComponent<UIRect>()->screenRect();
        // Screen y grows downwards here, so the bottom edge is y + height: 960 on the 540x960
        // screen. The strip's height limit is in canvas units and is multiplied by the screen
        // scale to compare it in pixels.
        EXPECT_NEAR(r.y + r.height, c.h, 1.0) << "on the bottom edge";
        EXPECT_LE(r.height, DesktopAds::kStripHeight * Canvas::screenScale() + 0.5f) << "never taller than the strip";
        EXPECT_GE(r.x, -0.5f);
        EXPECT_LE(r.x + r.width, c.w + 0.5f);
        b->hide();
        // A tick of no length is enough to take the strip down. It has to be gone before the next
        // row, which finds its own strip by the same path.
        ads->tick(0);
        EXPECT_EQ(scene().findPath("AdvertBanner/Banner"), nullptr);
    }
}

// Stands for the game: counts its frames.
struct FrameCounter : Behaviour<FrameCounter> {
    int frames = 0;
    void update() override { ++frames; }
};

TEST_F(DesktopAdsTest, GameStandsStillWhileTheEngineIsHeld) {
    auto* counter = spawn<FrameCounter>("Game");
    bool held = true;
    Engine::get().hold = [&held](double) { return held; };
    step();
    // Time and the frame count are read with the hold already on, so any change before held turns
    // false is a leak through it.
    const double t = Time::timeD();
    auto* button = spawn<UIButton>("Button");
    UIRect::of(button->gameObject()).size = {100, 100};
    scene().find("Button")->addComponent<Canvas>();
    int clicks = 0;
    button->onClick = [&clicks] { ++clicks; };
    const int before = counter->frames;
    const Vector2 centre = {Screen::width() * 0.5f, Screen::height() * 0.5f};
    // Press and release are pushed in separate frames, both at the centre of the screen, where the
    // 100 by 100 button is expected to take them as one click.
    Input::pushPointer(true, centre);
    step();
    Input::pushPointer(false, centre);
    step(10);
    EXPECT_EQ(Time::timeD(), t) << "no game time passes";
    EXPECT_EQ(counter->frames, before) << "no update runs";
    EXPECT_EQ(clicks, 1) << "the interface takes presses";
    held = false;
    step();
    // Exactly one more update: the frames that passed during the hold are not made up afterwards.
    EXPECT_EQ(counter->frames, before + 1);
    EXPECT_GT(Time::timeD(), t);
    // The hold refers to the local variable held, so it must be removed before this test returns,
    // or later steps would read a dead variable.
    Engine::get().hold = nullptr;
}

}  // namespace

}  // namespace bs::test
