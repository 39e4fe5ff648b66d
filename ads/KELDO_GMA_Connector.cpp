/*
 * Holds one banner and one interstitial in static members, so they outlive the wrapper components
 * and scenes. An interstitial asked for before it has loaded leaves interstitialShowOnLoad set;
 * the loaded handler and each state change reported by AdsEvents then try to show it.
 * InitializeInterstitial must run before any load or show, which otherwise only log.
 */
#include "ads/KELDO_GMA_Connector.h"

#include "ads/AdPacing.h"
#include "platform/ads/AdBackEnd.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Log.h"

namespace bs {

AdRequest KELDO_GMA_Connector::buildRequest(const std::vector<std::string>& testDevices) {
    AdRequest r;
    for (const std::string& d : testDevices)
        r.addTestDevice(d);
    return r;
}

void KELDO_GMA_Connector::RequestBanner(const std::string& unitId, AdSize size, AdPosition position,
                                        const std::vector<std::string>& testDevices, bool showOnLoad) {
    // A second request replaces the shared banner, and later show and hide calls go to the new
    // one.
    bannerView = AdBackEnd::get().createBanner(unitId, size, position);
    bannerView->load(buildRequest(testDevices));
    if (showOnLoad)
        bannerView->show();
}

void KELDO_GMA_Connector::ShowBanner() {
    if (!bannerView) {
        Log::debug("Show - Null");
        return;
    }
    bannerView->show();
}

void KELDO_GMA_Connector::HideBanner() {
    if (!bannerView) {
        Log::debug("Hide - Null");
        return;
    }
    bannerView->hide();
}

void KELDO_GMA_Connector::InitializeInterstitial(const std::string& unitId,
                                                 const std::vector<std::string>& testDevices) {
    interstitial = AdBackEnd::get().createInterstitial(unitId);
    // The handlers capture nothing and work on the static members, so they do not depend on the
    // life of any wrapper.
    interstitial->loaded.subscribe([] { HandleInterstitialLoaded(); });
    interstitial->failedToLoad.subscribe([](const std::string& m) { HandleInterstitialFailedToLoad(m); });
    i_request = buildRequest(testDevices);
}

void KELDO_GMA_Connector::LoadInterstitial() {
    if (!interstitial) {
        Log::debug("Show - Im");
        return;
    }
    // Also cancels an earlier request that was waiting to show: the advert is now only prepared.
    interstitialShowOnLoad = false;
    if (!interstitial->isLoaded())
        interstitial->load(i_request);
}

void KELDO_GMA_Connector::showNow() {
    // Cleared first, so one request leads to at most one attempt to show.
    interstitialShowOnLoad = false;
    // On failure neither the moment nor the gap is used up.
    if (!interstitial->show())
        return;
    AdPacing::interstitialShown();
    // The next one loads while this one shows, so that it is ready for the next moment.
    interstitial->load(i_request);
}

KELDO_GMA_Connector::Outcome KELDO_GMA_Connector::ShowInterstitial(bool showWhenReady) {
    if (!interstitial) {
        Log::debug("Show - Null");
        return Outcome::Refused;
    }
    std::string why;
    const bool allowed = AdPacing::mayShowInterstitial(&why);
    if (interstitial->isLoaded()) {
        if (allowed) {
            showNow();
            return Outcome::Shown;
        }
        Log::debug("interstitial not shown: " + why);
        return Outcome::Refused;
    }
    // Not loaded yet: unless this moment had its advert, it waits for its load.
    if (AdPacing::shownThisMoment())
        return Outcome::Refused;
    // Set before the load starts, so the loaded handler finds it whenever it runs. A call with
    // false also ends an earlier wait.
    interstitialShowOnLoad = showWhenReady;
    // A load under way is not started again; its arrival serves this request too.
    if (!interstitial->isLoading())
        interstitial->load(i_request);
    return showWhenReady ? Outcome::Waiting : Outcome::Refused;
}

void KELDO_GMA_Connector::HandleInterstitialLoaded() {
    if (interstitialShowOnLoad)
        showWaitingIfAllowed();
}

void KELDO_GMA_Connector::HandleInterstitialFailedToLoad(const std::string& message) {
    // A failed advert is not shown; the next request loads again.
    Log::debug("interstitial failed to load: " + message);
    // Ends the wait, so a caller that was told Waiting has to ask again.
    interstitialShowOnLoad = false;
}

void KELDO_GMA_Connector::showWaitingIfAllowed() {
    // When the pacing refuses below, the flag stays set and the wait goes on to the next state
    // change.
    if (!interstitialShowOnLoad || !interstitial || !interstitial->isLoaded())
        return;
    if (AdPacing::mayShowInterstitial())
        showNow();
}

void KELDO_GMA_Connector::reset() {
    bannerView.reset();
    interstitial.reset();
    interstitialShowOnLoad = false;
    i_request = {};
}

}  // namespace bs
