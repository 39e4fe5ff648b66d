#pragma once
/// The advertising SDK behind one small interface: banners, interstitials and rewarded videos
/// made for unit identifiers, loaded with requests that name test devices. Every call is
/// recorded (the dump shows the record and the counts). Back ends: HeadlessAds (deterministic,
/// the default), DesktopAds (a simulated network and placeholders on the screen); a phone's SDK
/// would be a third behind the same interface.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSize.h"

namespace bs {

class AdUnit;
class BannerView;
class FullScreenAd;
struct AdRequest;

class AdBackEnd {
public:
    struct Counts {
        int bannerLoads = 0, bannerShows = 0, bannerHides = 0;
        int interstitialsLoaded = 0, interstitialsFailed = 0, interstitialsShown = 0;
        int rewardedLoaded = 0, rewardedFailed = 0, rewardedShown = 0, rewardedCompleted = 0;
    };

    virtual ~AdBackEnd() = default;

    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId);
    std::shared_ptr<FullScreenAd> createRewardedVideo(const std::string& unitId);

    /// Once a frame with the real seconds since the last one (network delays, countdowns).
    virtual void tick(double /*seconds*/) {}
    /// A full-screen advert covers the game now: game time and input stop, sound is muted.
    virtual bool covering() const { return false; }
    /// How much of the screen's bottom edge a shown banner covers, in canvas units (a 960-unit
    /// tall reference screen); 0 when none covers the game's picture (headless: nothing is drawn).
    virtual float bannerCover() const { return 0; }
    /// Simulated networks only: the share of loads that fail, and how long a load takes.
    virtual void setNetwork(float /*failRate*/, float /*loadSeconds*/) {}

    // ---- called by the adverts ----
    virtual void startLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) = 0;
    virtual void present(const std::shared_ptr<FullScreenAd>& ad) = 0;
    virtual void bannerChanged(BannerView&) {}

    /// Records one call ("interstitial.load unit=..."); the oldest go past kMaxCalls.
    void record(std::string call);
    const std::vector<std::string>& calls() const { return m_calls; }
    Counts counts;
    /// Some live banner is on the screen.
    bool bannerShown() const;
    /// The last made live banner that is on the screen, or nullptr.
    BannerView* visibleBanner() const;
    /// The live banners, in the order they were made.
    std::vector<std::shared_ptr<BannerView>> banners() const;

    static constexpr size_t kMaxCalls = 1000;

    /// Loads are numbered as they start, from 0 for each back end (a record of the run names
    /// the answers by these numbers).
    int nextLoadNumber() { return m_loadNumbers++; }
    int loadsStarted() const { return m_loadNumbers; }
    /// Takes over another back end's call record, counts, banners and load numbers: the
    /// back end put in place in the middle of a run goes on where that one was.
    void takeOver(const AdBackEnd& from);
    /// Sees what the network and the player decided: a load answered (its number, whether it
    /// loaded), a full-screen advert ended (whether it ran to its end), the banner's cover
    /// of the screen changed (in hundredths of canvas units). Empty for none.
    enum class Answer { Load, End, Cover };
    using Observer = std::function<void(Answer, int number, bool yes)>;
    static void observe(Observer o);
    static void tell(Answer a, int number, bool yes);

    /// The installed back end (a HeadlessAds until another is installed).
    static AdBackEnd& get();
    /// Installs a back end; nullptr goes back to a fresh HeadlessAds.
    static void install(std::unique_ptr<AdBackEnd> backEnd);
    /// Installs a back end and hands back the one it replaces (to be put back later).
    static std::unique_ptr<AdBackEnd> swap(std::unique_ptr<AdBackEnd> backEnd);

private:
    std::vector<std::string> m_calls;
    std::vector<std::weak_ptr<BannerView>> m_banners;
    int m_loadNumbers = 0;
};

}  // namespace bs
