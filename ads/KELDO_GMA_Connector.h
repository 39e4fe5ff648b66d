#pragma once
/// The SDK objects of the wrapper path, shared by the banner wrapper (AdmobKELDO) and the
/// interstitial wrapper (AdmobKELDO_Interstitial). An interstitial asked for before it has
/// loaded, or at a moment the pacing refuses, waits (`interstitialShowOnLoad`) and shows at the
/// first moment the pacing allows after it has loaded.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"

namespace bs {

class BannerView;
class FullScreenAd;

class KELDO_GMA_Connector {
public:
    static inline std::shared_ptr<BannerView> bannerView;
    static inline bool interstitialShowOnLoad = false;
    static inline std::shared_ptr<FullScreenAd> interstitial;
    static inline AdRequest i_request;

    /// What came of asking for an interstitial.
    enum class Outcome { Shown, Waiting, Refused };

    static AdRequest buildRequest(const std::vector<std::string>& testDevices);
    /// Makes the banner view and loads it; it shows when loaded if `showOnLoad`.
    static void RequestBanner(const std::string& unitId, AdSize size, AdPosition position,
                              const std::vector<std::string>& testDevices, bool showOnLoad);
    static void ShowBanner();
    static void HideBanner();
    /// Makes the interstitial, subscribes the loaded handler and keeps the request.
    static void InitializeInterstitial(const std::string& unitId, const std::vector<std::string>& testDevices);
    /// Prepares the interstitial without showing it when it arrives.
    static void LoadInterstitial();
    /// Shows the interstitial if it has loaded and the pacing allows; else, with
    /// `showWhenReady`, it waits for its load and the next moment the pacing allows.
    static Outcome ShowInterstitial(bool showWhenReady);
    static void HandleInterstitialLoaded();
    static void HandleInterstitialFailedToLoad(const std::string& message);
    /// A moment came: the waiting interstitial shows if it has loaded and the pacing allows.
    static void showWaitingIfAllowed();
    /// Drops every SDK object (tests).
    static void reset();

private:
    static void showNow();
};

}  // namespace bs
