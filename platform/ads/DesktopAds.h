#pragma once
/// The desktop back end: a simulated network and placeholders a player can see. A load answers
/// after `loadSeconds` of real time, failing with a message at `failRate`. Visible banners are
/// one strip ("AdvertBanner/Banner") along the bottom edge of the screen, kept below the
/// catapult whatever the banner's size or position asks, and drawn under the scene's own
/// interface so that no button along the bottom edge is lost under it. An interstitial or rewarded video covers the
/// screen on a canvas of its own ("AdvertCanvas/Interstitial" or "AdvertCanvas/RewardedVideo") with a countdown and a
/// "Close" button: an interstitial can be closed when its countdown ends; a rewarded video at
/// any time, earning its reward only when closed after the countdown.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdBackEnd.h"
#include "platform/core/Ref.h"

namespace bs {

class GameObject;
class UIText;
class UIButton;

class DesktopAds : public AdBackEnd {
public:
    /// Pictures of the placeholders (plain rectangles when empty).
    struct Look {
        std::string panelSprite, buttonSprite;
        float panelBorder = 0;
    };
    DesktopAds();
    explicit DesktopAds(Look look, unsigned seed = std::random_device{}());
    ~DesktopAds() override;

    float interstitialSeconds = 5;
    float rewardedSeconds = 10;
    /// Height of the banner strip in canvas units (a 960-unit-tall reference screen).
    static constexpr float kStripHeight = 46;

    void setNetwork(float failRate, float loadSeconds) override;
    void tick(double seconds) override;
    bool covering() const override { return static_cast<bool>(m_showing); }
    float bannerCover() const override;
    void startLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void present(const std::shared_ptr<FullScreenAd>& ad) override;
    void bannerChanged(BannerView&) override { syncBanner(); }

    /// The close button: ends the advert that shows, if it may be closed now.
    void closeAdvert();
    /// Seconds left on the countdown of the advert that shows (0 when none).
    double secondsLeft() const { return m_showing ? m_left : 0; }

private:
    struct Waiting {
        std::weak_ptr<AdUnit> unit;
        double left;
        bool fails;
    };
    GameObject* canvas();
    GameObject* bannerCanvas();
    void syncBanner();
    void placeStrip();
    void layoutCover();
    void updateCountdown();

    Look m_look;
    std::mt19937 m_random;
    float m_failRate = 0;
    float m_loadSeconds = 1.5f;
    std::vector<Waiting> m_waiting;
    std::shared_ptr<FullScreenAd> m_showing;
    double m_left = 0;
    Ref<GameObject> m_canvas, m_bannerCanvas, m_strip, m_cover;
    uint64_t m_stripLanguage = 0;  ///< Language::generation() the strip's texts are in
    Ref<UIText> m_countdown;
    Ref<UIButton> m_close;
};

}  // namespace bs
