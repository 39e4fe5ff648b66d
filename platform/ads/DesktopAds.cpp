#include "platform/ads/DesktopAds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {

// The strip's badge and text, made once and placed again for each banner.
constexpr const char* kBadgeName = "Badge";
constexpr const char* kTextName = "Text";
constexpr Color kInk = UIBuilder::kInk;
constexpr std::array<const char*, 3> kFailures = {"No fill", "Network error", "Request timed out"};

/// The visible screen in canvas units (more than 540 x 960 on screens of another shape).
Vector2 visibleCanvas() {
    // Pixels divided by the canvas scale give canvas units: 1920 pixels at a scale of 2 are 960
    // units.
    const float k = Canvas::screenScale();
    return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

}  // namespace

DesktopAds::DesktopAds() : DesktopAds(Look{}) {}

DesktopAds::DesktopAds(Look look, unsigned seed) : m_look(std::move(look)), m_random(seed) {}

DesktopAds::~DesktopAds() {
    // The placeholders' buttons call back into this back end: they go with it.
    for (GameObject* c : {m_canvas.get(), m_bannerCanvas.get()})
        if (c) {
            // Switched off first, so the buttons are out of use even if the scene removes the
            // object only at its next flush.
            c->setActive(false);
            if (Scene* s = c->scene())
                s->destroy(c);
        }
}

void DesktopAds::setNetwork(float failRate, float loadSeconds) {
    // The rate is held to 0..1, so 1.7 becomes 1; NaN or infinity turns failures off.
    m_failRate = std::isfinite(failRate) ? std::clamp(failRate, 0.0f, 1.0f) : 0.0f;
    // A time that is not finite goes back to the default of 1.5 seconds.
    m_loadSeconds = std::isfinite(loadSeconds) ? std::clamp(loadSeconds, 0.0f, 60.0f) : 1.5f;
}

void DesktopAds::startLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest&) {
    // The outcome and the delay are fixed here, so a later setNetwork() changes only later loads.
    // The comparison is strict: at a rate of 0 nothing fails, since no draw lies below 0.
    const bool fails = std::uniform_real_distribution<float>(0, 1)(m_random) < m_failRate;
    m_waiting.push_back({unit, m_loadSeconds, fails});
}

void DesktopAds::tick(double seconds) {
    // A bad time counts as no time passing; the rest of the tick still runs, so loads with no
    // delay are answered.
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    // Answers may start new loads; those wait for the next tick.
    std::vector<Waiting> due;
    // Due entries are moved out before any is answered, because a handler that calls startLoad()
    // appends to m_waiting and could invalidate the iterator.
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        it->left -= seconds;
        // An entry whose unit has died leaves the queue at once, whatever time it has left; lock()
        // then skips it below.
        if (it->left <= 0 || it->unit.expired()) {
            due.push_back(*it);
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& w : due)
        if (auto u = w.unit.lock()) {
            // Drawn for successful loads too, so each answer takes a message from the random
            // sequence whether or not it is used.
            const char* why = kFailures[std::uniform_int_distribution<size_t>(0, kFailures.size() - 1)(m_random)];
            u->loadFinished(!w.fails, w.fails ? why : "");
        }
    if (m_showing) {
        m_left = std::max(0.0, m_left - seconds);
        // The scene may have been replaced under the advert (tests, a reset): it ends unseen.
        if (!m_cover) {
            // Moving the pointer out first makes covering() false before the closed handlers run.
            auto ad = std::move(m_showing);
            ad->presentationEnded(false);
        } else {
            // Repeated each tick so the cover follows a change of the window's size.
            layoutCover();
            updateCountdown();
        }
    }
    // Catches what no bannerChanged() call reports, such as a banner whose last owner let go or a
    // resized screen.
    syncBanner();
}

// Returns the canvas of the full-screen adverts, making it on first use and again if the earlier
// one is gone. It outlives scene loads; without a current scene the result is nullptr, which
// callers must handle.
GameObject* DesktopAds::canvas() {
    if (GameObject* c = m_canvas.get())
        return c;
    Scene* s = Scene::currentOrNull();
    if (!s)
        return nullptr;
    GameObject* c = s->create("AdvertCanvas");
    c->addComponent<Canvas>()->sortingOrder = 1000;
    s->dontDestroyOnLoad(c);
    m_canvas = c->ref();
    return c;
}

GameObject* DesktopAds::bannerCanvas() {
    if (GameObject* c = m_bannerCanvas.get())
        return c;
    Scene* s = Scene::currentOrNull();
    if (!s)
        return nullptr;
    GameObject* c = s->create("AdvertBanner");
    // The strip has to lie under the scene's interface and the full-screen adverts over it, which
    // one sorting order cannot give, hence two canvases.
    c->addComponent<Canvas>()->sortingOrder = -100;
    s->dontDestroyOnLoad(c);
    m_bannerCanvas = c->ref();
    return c;
}

void DesktopAds::syncBanner() {
    const float before = bannerCover();
    placeStrip();
    // How much of the screen the strip takes is the network's doing (when a banner loads):
    // a record of the run keeps each change.
    if (const float after = bannerCover(); after != before)
        tell(Answer::Cover, static_cast<int>(after * 100), true);
}

void DesktopAds::placeStrip() {
    // Once a frame: no allocation unless the strip is made.
    const BannerView* shown = visibleBanner();
    if (!shown) {
        if (GameObject* strip = m_strip.get())
            strip->setActive(false);
        return;
    }
    GameObject* c = bannerCanvas();
    if (!c)
        return;
    Scene& s = *c->scene();
    if (!m_strip) {
        GameObject* strip = UIBuilder::node(s, "Banner", c, {0, 0}, {540, kStripHeight});
        auto* bg = strip->addComponent<UIImage>();
        bg->color = Color::hex(0xFFF6D8);
        GameObject* badge = UIBuilder::node(s, kBadgeName, strip, {0, 0}, {40, 24});
        badge->addComponent<UIImage>()->color = Color::hex(0xE0A82E);
        // TRANSLATORS: the badge on a test banner advert: two or three letters.
        UIBuilder::text(s, "AdLabel", badge, {0, 0}, {40, 24}, tr("Ad"), 16, Color::white());
        UIBuilder::text(s, kTextName, strip, {0, 0}, {150, 36}, "", 20, kInk);
        m_strip = strip->ref();
        m_stripLanguage = Language::generation();
    }
    GameObject* strip = m_strip.get();
    strip->setActive(true);
    // Along the bottom edge, whatever position the banner asks for, so it never covers the
    // field or the catapult; its size sets the width, its height is held to the strip's.
    const Vector2 screen = visibleCanvas();
    const Vector2 dp = adSizeDp(shown->size());
    const float width = dp.x <= 0 ? screen.x : std::min(dp.x * 1.5f, screen.x);
    float x = 0;
    const AdPosition p = shown->position();
    if (p == AdPosition::BottomLeft || p == AdPosition::TopLeft)
        x = (width - screen.x) * 0.5f;
    if (p == AdPosition::BottomRight || p == AdPosition::TopRight)
        x = (screen.x - width) * 0.5f;
    strip->transform().setLocalPosition({x, (kStripHeight - screen.y) * 0.5f, 0});
    UIRect::of(*strip).size = {width, kStripHeight};
    // The badge and the text keep to the middle, clear of the buttons in the corners.
    if (Transform* badge = strip->transform().find(kBadgeName))
        badge->setLocalPosition({-92, 0, 0});
    if (Transform* t = strip->transform().find(kTextName)) {
        UIRect::of(t->gameObject()).size = {150, 36};
        t->setLocalPosition({10, 0, 0});
        if (auto* text = t->gameObject().getComponent<UIText>(); text && text->text.empty())
            text->text = tr("Test advert");
    }
    // The strip outlives the scenes: after a change of language its own texts are said again.
    if (m_stripLanguage != Language::generation()) {
        m_stripLanguage = Language::generation();
        if (Transform* t = strip->transform().find(kTextName))
            if (auto* text = t->gameObject().getComponent<UIText>())
                text->text = tr("Test advert");
        if (Transform* t = strip->transform().find("Badge/AdLabel"))
            if (auto* text = t->gameObject().getComponent<UIText>())
                text->text = tr("Ad");
    }
}

// Reads the strip itself rather than the banners, so it is 0 until a strip has been made and
// whenever it is hidden.
float DesktopAds::bannerCover() const {
    const GameObject* strip = m_strip.get();
    return strip && strip->activeSelf() ? kStripHeight : 0.0f;
}

void DesktopAds::present(const std::shared_ptr<FullScreenAd>& ad) {
    // One advert at a time: one that still shows ends first, unfinished.
    if (m_showing) {
        auto old = std::move(m_showing);
        old->presentationEnded(false);
    }
    if (GameObject* cover = m_cover.get())
        cover->scene()->destroy(cover);
    m_cover.reset();
    GameObject* c = canvas();
    if (!c) {
        ad->presentationEnded(false);
        return;
    }
    Scene& s = *c->scene();
    const bool rewarded = ad->kind() == AdUnit::Kind::Rewarded;
    m_showing = ad;
    m_left = rewarded ? rewardedSeconds : interstitialSeconds;

    GameObject* cover = UIBuilder::node(s, rewarded ? "RewardedVideo" : "Interstitial", c, {0, 0}, visibleCanvas());
    cover->addComponent<UIImage>()->color = Color(0.08f, 0.1f, 0.16f, 0.96f);
    GameObject* card = UIBuilder::node(s, "Card", cover, {0, 40}, {460, 560});
    auto* cardImage = card->addComponent<UIImage>();
    cardImage->sprite = m_look.panelSprite;
    cardImage->border = m_look.panelBorder;
    // A neutral card: what a player would see in its place, never the unit's identifier (that
    // goes to the debug log).
    Log::debug("ads: test card for " + std::string(rewarded ? "rewarded video" : "interstitial") + " unit " +
               ad->unitId());
    UIBuilder::text(s, "Caption", card, {0, 236}, {420, 40}, rewarded ? tr("Test video") : tr("Test card"), 26,
                    Color::hex(0x8A6A3A));
    UIBuilder::text(s, "Title", card, {0, 150}, {420, 70}, rewarded ? tr("Rewarded video") : tr("Advert"), 48, kInk);
    UIBuilder::text(s, "Body", card, {0, 30}, {420, 120},
                    rewarded ? tr("Watch to the end\nfor your reward") : tr("Your game goes on\nright after this"), 28,
                    kInk);
    m_countdown = UIBuilder::text(s, "Countdown", card, {0, -150}, {420, 50}, "", 32, Color::hex(0xE07A12))
                      ->gameObject()
                      .getRef<UIText>();
    GameObject* close = UIBuilder::node(s, "Close", cover, {0, -330}, {240, 90});
    auto* closeImage = close->addComponent<UIImage>();
    closeImage->sprite = m_look.buttonSprite;
    if (m_look.buttonSprite.empty())
        closeImage->color = Color::hex(0x3F8F25);
    auto* button = close->addComponent<UIButton>();
    button->onClick = [this] { closeAdvert(); };
    UIBuilder::text(s, "Label", close, {0, 4}, {220, 60}, tr("Close"), 34, Color::white());
    m_close = close->getRef<UIButton>();
    m_cover = cover->ref();
    updateCountdown();
}

void DesktopAds::layoutCover() {
    if (GameObject* cover = m_cover.get())
        UIRect::of(*cover).size = visibleCanvas();
}

void DesktopAds::updateCountdown() {
    if (!m_showing)
        return;
    const bool rewarded = m_showing->kind() == AdUnit::Kind::Rewarded;
    const int left = static_cast<int>(std::ceil(m_left));
    std::string text;
    if (rewarded)
        text = left > 0 ? fill(tr("Reward in %d s"), left) : tr("Reward earned!");
    else
        text = left > 0 ? fill(tr("Close in %d s"), left) : tr("You can close it now");
    if (UIText* t = m_countdown.get())
        t->text = text;
    // An interstitial keeps the player until its countdown ends; a rewarded video may be left
    // at any time, for nothing.
    if (UIButton* b = m_close.get())
        b->interactable = rewarded || left <= 0;
}

void DesktopAds::closeAdvert() {
    if (!m_showing)
        return;
    const bool rewarded = m_showing->kind() == AdUnit::Kind::Rewarded;
    // Repeats the button's rule, because this method is public and can be called without the
    // button.
    if (!rewarded && m_left > 0)
        return;
    // A rewarded video closed with 3 seconds left passes false and earns nothing; at 0 it passes
    // true.
    const bool toTheEnd = m_left <= 0;
    if (GameObject* cover = m_cover.get())
        cover->scene()->destroy(cover);
    m_cover.reset();
    // m_showing is emptied before the advert is told, so a closed handler finds covering() false
    // and can show the next advert without this one being ended twice.
    auto ad = std::move(m_showing);
    m_showing.reset();
    ad->presentationEnded(toTheEnd);
}

}  // namespace bs
