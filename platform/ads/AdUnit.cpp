/*
 * Carries a load from request to answer. load() records the call, takes a number and hands the
 * unit to the installed back end, which answers through loadFinished(); that updates the state and
 * counts before it raises the event.
 */
#include "platform/ads/AdUnit.h"

#include "platform/ads/AdBackEnd.h"
#include "platform/ads/BannerView.h"

namespace bs {

const char* AdUnit::kindName() const {
    switch (m_kind) {
        case Kind::Banner:
            return "banner";
        case Kind::Interstitial:
            return "interstitial";
        case Kind::Rewarded:
            return "rewarded";
    }
    return "advert";
}

void AdUnit::load(const AdRequest& request) {
    AdBackEnd& be = AdBackEnd::get();
    std::string call = std::string(kindName()) + ".load unit=" + m_unitId;
    for (const std::string& d : request.testDevices)
        call += " test=" + d;
    if (m_loading || m_loaded) {
        be.record(call + " (ignored: " + (m_loading ? "already loading)" : "already loaded)"));
        return;
    }
    be.record(call);
    m_request = request;
    // Set before startLoad(), because a back end may answer inside that call and loadFinished()
    // drops answers while this is false.
    m_loading = true;
    m_loadNumber = be.nextLoadNumber();
    // Banners are counted when a load starts, the other kinds when it is answered.
    if (m_kind == Kind::Banner)
        ++be.counts.bannerLoads;
    // shared_from_this() needs the unit to be owned by a shared_ptr, as the back end's create
    // methods make it.
    be.startLoad(shared_from_this(), request);
}

void AdUnit::loadFinished(bool ok, const std::string& message) {
    if (!m_loading)
        return;
    // Cleared before the events, so a failedToLoad handler can call load() again at once.
    m_loading = false;
    m_loaded = ok;
    AdBackEnd& be = AdBackEnd::get();
    be.record(std::string(kindName()) + (ok ? ".loaded" : ".failed message=" + message));
    if (m_kind == Kind::Interstitial)
        ++(ok ? be.counts.interstitialsLoaded : be.counts.interstitialsFailed);
    if (m_kind == Kind::Rewarded)
        ++(ok ? be.counts.rewardedLoaded : be.counts.rewardedFailed);
    AdBackEnd::tell(AdBackEnd::Answer::Load, m_loadNumber, ok);
    // A handler may drop the last owner of this unit.
    auto keep = shared_from_this();
    if (ok)
        loaded.raise();
    else
        failedToLoad.raise(message);
    if (m_kind == Kind::Banner)
        be.bannerChanged(static_cast<BannerView&>(*this));
}

}  // namespace bs
