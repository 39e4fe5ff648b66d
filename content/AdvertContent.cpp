/*
 * Puts the adverts into the game's scenes and reports what the advert back end did. Registration
 * comes first: it defines the settings template, the "adtest" scene and the dump field. The scene
 * builders then go through persistentObjects, which makes the long-lived advert objects where they
 * are missing and copies the settings into the two wrappers, before they add what is their own.
 * Buttons hold a Ref to their component and look it up at the click, while describe reads the back
 * end's counters at the moment of the dump.
 */
#include "content/AdvertContent.h"

#include "ads/AdmobKELDO.h"
#include "ads/AdmobKELDO_Interstitial.h"
#include "ads/AdsEvents.h"
#include "ads/GoogleAdTest.h"
#include "ads/LevelEditorBase.h"
#include "ads/ads_banner.h"
#include "ads/exit_panel.h"
#include "ads/hidden_banner.h"
#include "ads/rategame.h"
#include "content/GameHooks.h"
#include "content/LoadingCover.h"
#include "content/MenuScene.h"
#include "content/PanelKit.h"
#include "field/ObjectNames.h"
#include "flow/InitScript.h"
#include "flow/LevelCounter.h"
#include "platform/ads/AdBackEnd.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"

namespace bs {

// The file name is settled here and captured by value, because the template's function runs later,
// when the argument may be gone. An empty argument falls back to LevelEditorBase's default file.
void AdvertContent::registerAll(const std::string& settingsFile) {
    const std::string file = settingsFile.empty() ? LevelEditorBase::defaultFile() : settingsFile;
    Templates::define("LevelEditorBase",
                      [file](GameObject& root, Scene&) { root.addComponent<LevelEditorBase>()->readFile(file); });
    Engine::registerScene("adtest", buildTestScene);
    auto& h = GameHooks::get();
    // The dump hook is a single function shared with other content, so the earlier one is kept and
    // called first; replacing it outright would lose the fields it writes. It may be empty, and
    // calling an empty std::function throws, hence the test.
    auto fill = h.fillDump;
    h.fillDump = [fill](nlohmann::json& j) {
        if (fill)
            fill(j);
        j["ads"] = describe();
    };
}

// Each object is made only if both its static handle is null and this scene has no object of that
// name; either one present is enough to skip it. That lets every scene builder call this without
// adding a second copy. With no settings object the wrappers are still made, but keep their own
// default values.
void AdvertContent::persistentObjects(Scene& s) {
    LevelEditorBase* settings = LevelEditorBase::get();
    // The pretend network of the desktop is set before the first load goes out.
    if (settings && !AdsEvents::THIS)
        AdBackEnd::get().setNetwork(settings->testFailRate, settings->testLoadSeconds);
    if (!AdsEvents::THIS && !s.find(ObjectNames::AdsEvents))
        s.create("AdsEvents")->addComponent<AdsEvents>();
    if (!LevelCounter::THIS && !s.find(ObjectNames::LevelCounter))
        s.create("LevelCounter")->addComponent<LevelCounter>();
    if (!AdmobKELDO::instance && !s.find(ObjectNames::AdmobKELDO)) {
        auto* b = s.create("AdmobKELDO")->addComponent<AdmobKELDO>();
        // These values arrive after addComponent has returned, so code of the wrapper that runs
        // inside addComponent still sees its defaults. The same holds for the interstitial wrapper
        // below.
        if (settings) {
            b->BannerAdUnitID = settings->bannerAdUnitID;
            b->TestDeviceIds = settings->testDevices;
            b->AdvertisementSize = settings->bannerSize;
            b->AdvertisementPosition = settings->bannerPosition;
        }
    }
    if (!AdmobKELDO_Interstitial::instance && !s.find(ObjectNames::AdmobKELDO_Interstitial)) {
        auto* i = s.create("AdmobKELDO_Interstitial")->addComponent<AdmobKELDO_Interstitial>();
        if (settings) {
            i->InterstitialAdUnitID = settings->interstitialAdUnitID;
            i->TestDeviceIds = settings->testDevices;
        }
    }
}

void AdvertContent::gameScene(Scene& s) {
    persistentObjects(s);
    s.create("ads_banner")->addComponent<ads_banner>();
}

void AdvertContent::menuScene(Scene& s, bool bannerVisible) {
    persistentObjects(s);
    s.create("hidden_banner")->addComponent<hidden_banner>()->visible = bannerVisible;
}

// The "Canvas" object must already be in the scene when this is called. Without it both panels are
// left out, though the persistent objects and the hidden banner have been made by then.
void AdvertContent::titleScene(Scene& s) {
    menuScene(s, false);
    GameObject* canvas = s.find(ObjectNames::Canvas);
    if (!canvas)
        return;

    PanelKit::Panel rate = PanelKit::panel(s, canvas, "RateGame", {460, 420}, tr("Like the game?"));
    PanelKit::text(s, "Message", rate.frame, {0, 50}, {400, 100}, tr("A few stars in the store\nhelp the game grow."),
                   27);
    // The prompt's component sits on an object of its own and reaches the panel through a
    // reference, unlike exit_panel below, which is a component of its panel's root.
    auto* prompt = s.create("rategame")->addComponent<rategame>();
    prompt->panel = rate.root->ref();
    // The click handlers outlive this function, so they capture a Ref instead of the raw pointer;
    // a click that finds the component gone does nothing.
    Ref<rategame> r = prompt->gameObject().getRef<rategame>();
    PanelKit::button(s, "Rate", rate.frame, {-104, -110}, tr("Rate"),
                     [r] {
                         if (rategame* g = r.get())
                             g->rateclick();
                     },
                     {190, 80});
    PanelKit::button(s, "Later", rate.frame, {104, -110}, tr("Later"),
                     [r] {
                         if (rategame* g = r.get())
                             g->hiderate();
                     },
                     {190, 80});

    PanelKit::Panel offer = PanelKit::panel(s, canvas, "newgame_panel", {460, 420}, tr("Before you go"));
    PanelKit::text(s, "Message", offer.frame, {0, 50}, {420, 100}, tr("See Bloomshot in the store\nand rate it there?"),
                   27);
    auto* exit = offer.root->addComponent<exit_panel>();
    Ref<exit_panel> e = exit->gameObject().getRef<exit_panel>();
    PanelKit::button(s, "Store", offer.frame, {-104, -110}, tr("Store"),
                     [e] {
                         if (exit_panel* x = e.get())
                             x->gonew();
                     },
                     {190, 80});
    PanelKit::button(s, "Quit", offer.frame, {104, -110}, tr("Quit"),
                     [e] {
                         if (exit_panel* x = e.get())
                             x->Quitgame();
                     },
                     {190, 80});
}

void AdvertContent::buildTestScene(Scene& s) {
    // The title screen's backdrop, fitted to the view like there.
    GameObject* cam = MenuScene::backdrop(s);
    cam->addComponent<InitScript>();
    persistentObjects(s);

    GameObject* canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* panel = PanelKit::frame(s, "GoogleAdTest", canvas, {0, 0}, {480, 760});
    panel->addComponent<GoogleAdTest>();
    Ref<GoogleAdTest> ref = panel->getRef<GoogleAdTest>();
    PanelKit::text(s, "Title", panel, {0, 300}, {440, 60}, "Advert test", 44);
    // Pairs each button with a member function of GoogleAdTest, so a new test button needs only a
    // new row in the table.
    struct Entry {
        const char* name;
        const char* caption;
        void (GoogleAdTest::*fn)();
    };
    const Entry entries[] = {
        {"ShowBanner", "Show banner", &GoogleAdTest::showBanner},
        {"HideBanner", "Hide banner", &GoogleAdTest::hideBanner},
        {"ShowInterstitial", "Show interstitial", &GoogleAdTest::showInterstitial},
        {"PrepareInterstitial", "Load interstitial", &GoogleAdTest::showInterstitialImmediately},
        {"ShowRewardedVideo", "Rewarded video", &GoogleAdTest::showRewardedVideo},
    };
    // Buttons are 84 high and 98 apart, which leaves gaps of 14. The five entries sit at 200, 102,
    // 4, -94 and -192; y ends at -290, and Back goes 14 lower, at -304, doubling the gap above it
    // to 28.
    float y = 200;
    for (const Entry& e : entries) {
        // The member pointer is copied into the handler because the table is local and gone by the
        // time of a click.
        PanelKit::button(s, e.name, panel, {0, y}, e.caption, PanelKit::withClick([ref, fn = e.fn] {
                             if (GoogleAdTest* t = ref.get())
                                 (t->*fn)();
                         }),
                         {380, 84}, 84 * 0.4f);
        y -= 98;
    }
    PanelKit::button(s, "Back", panel, {0, y - 14}, "Title screen",
                     PanelKit::withClick([] { LoadingCover::loadScene("menu"); }), {380, 84}, 84 * 0.4f);
    LoadingCover::build(s);
}

nlohmann::json AdvertContent::describe() {
    const AdBackEnd& be = AdBackEnd::get();
    const AdBackEnd::Counts& c = be.counts;
    nlohmann::json j;
    j["banner"] = be.bannerShown() ? "shown" : "hidden";
    // A braced list of pairs that each start with a string becomes a JSON object, so this gives
    // named counts and not an array. The numbers are copied: a dump already taken does not follow
    // later counts.
    j["interstitials"] = {
        {"loaded", c.interstitialsLoaded}, {"shown", c.interstitialsShown}, {"failed", c.interstitialsFailed}};
    j["rewarded"] = {{"loaded", c.rewardedLoaded},
                     {"shown", c.rewardedShown},
                     {"completed", c.rewardedCompleted},
                     {"failed", c.rewardedFailed}};
    j["calls"] = be.calls();
    return j;
}

}  // namespace bs
