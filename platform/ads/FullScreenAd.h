#pragma once
/// An interstitial or a rewarded video: it covers the whole screen from show() until the player
/// closes it, then raises `closed` once with whether it ran to its end (an interstitial always
/// does; a rewarded video closed early did not, and earns nothing). While one shows, the game
/// stands still and is silent (the back end says so through AdBackEnd::covering).
#include "platform/ads/AdUnit.h"

namespace bs {

class FullScreenAd : public AdUnit {
public:
    FullScreenAd(Kind kind, std::string unitId) : AdUnit(kind, std::move(unitId)) {}

    /// Shows the loaded advert; false (and nothing shows) when it has not loaded.
    bool show();
    bool isShowing() const { return m_showing; }

    AdEvent<bool> closed;

    /// Back ends only: the player left the advert; `toTheEnd` is whether it ran its full time.
    void presentationEnded(bool toTheEnd);

private:
    bool m_showing = false;
};

}  // namespace bs
