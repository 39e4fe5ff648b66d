/*
 * Raises a credit when a level starts and spends it at a win. awake() tells the pacing that a
 * level began, start() then raises the credit and shows the banner, and update() waits for the win
 * and decides once for this object whether to call showinter().
 */
#include "ads/ads_banner.h"

#include "ads/AdPacing.h"
#include "ads/AdmobKELDO.h"
#include "ads/AdmobKELDO_Interstitial.h"
#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

void ads_banner::awake() { AdPacing::levelStarted(); }

void ads_banner::start() {
    t = PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
    // From 0, a start at level 31 gives 2 and its win asks; at level 30 it gives 1, so the ask
    // comes a level later.
    j += t <= 30 ? 1 : 2;
    Scene& s = Scene::current();
    if (GameObject* o = s.find(ObjectNames::AdmobKELDO))
        x = o->getRef<AdmobKELDO>();
    if (AdmobKELDO* banner = x.get())
        banner->showBanner();
    if (GameObject* o = s.find(ObjectNames::AdmobKELDO_Interstitial))
        y = o->getRef<AdmobKELDO_Interstitial>();
}

void ads_banner::update() {
    if (GamePlay::GameStatus() != GameState::Win)
        return;
    // One decision per win: the win sequence runs for many frames.
    if (m_winSeen)
        return;
    m_winSeen = true;
    if (j > 1)
        showinter();
}

void ads_banner::showinter() {
    AdmobKELDO_Interstitial* wrapper = y.get();
    if (!wrapper)
        wrapper = AdmobKELDO_Interstitial::instance.get();
    if (!wrapper)
        return;
    // Read before asking, because an advert shown by the call itself would count too.
    const bool hadAdvert = AdPacing::shownThisMoment();
    const auto outcome = wrapper->showInterstitial();
    if (outcome != KELDO_GMA_Connector::Outcome::Refused || hadAdvert)
        j = 0;
}

}  // namespace bs
