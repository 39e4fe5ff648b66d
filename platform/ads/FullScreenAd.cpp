/*
 * Takes an advert through one showing: show() raises m_showing and hands the advert to the back
 * end, and presentationEnded() lowers it, records the outcome and raises `closed`. The flag turns
 * away a second show() and a repeated end report.
 */
#include "platform/ads/FullScreenAd.h"

#include <memory>

#include "platform/ads/AdBackEnd.h"

namespace bs {

bool FullScreenAd::show() {
    AdBackEnd& be = AdBackEnd::get();
    if (!isLoaded() || m_showing) {
        be.record(std::string(kindName()) + ".show (ignored: " + (m_showing ? "showing)" : "not loaded)"));
        return false;
    }
    be.record(std::string(kindName()) + ".show");
    ++(kind() == Kind::Rewarded ? be.counts.rewardedShown : be.counts.interstitialsShown);
    consume();
    // Set before present(), because a back end may end the advert inside that call and
    // presentationEnded() ignores one that is not showing.
    m_showing = true;
    be.present(std::static_pointer_cast<FullScreenAd>(shared_from_this()));
    return true;
}

void FullScreenAd::presentationEnded(bool toTheEnd) {
    if (!m_showing)
        return;
    m_showing = false;
    AdBackEnd& be = AdBackEnd::get();
    if (kind() == Kind::Interstitial)
        toTheEnd = true;
    be.record(std::string(kindName()) + ".closed" +
              (kind() == Kind::Rewarded ? (toTheEnd ? " watched" : " early") : ""));
    if (kind() == Kind::Rewarded && toTheEnd)
        ++be.counts.rewardedCompleted;
    AdBackEnd::tell(AdBackEnd::Answer::End, loadNumber(), toTheEnd);
    // A handler of `closed` may drop the last outside reference; this one keeps the advert alive
    // until raise() returns.
    auto keep = shared_from_this();
    closed.raise(toTheEnd);
}

}  // namespace bs
