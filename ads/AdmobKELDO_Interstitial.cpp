/*
 * Forwards interstitial calls to the connector, which holds the advert, its request and the
 * waiting flag. The static calls drop the outcome, so a caller who needs it must use the instance.
 */
#include "ads/AdmobKELDO_Interstitial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bs {

void AdmobKELDO_Interstitial::awake() {
    // A duplicate leaves before it can replace the connector's advert and lose one that has loaded
    // or waits.
    if (AdmobKELDO_Interstitial* other = instance.get(); other && other != this) {
        if (Scene* s = gameObject().scene())
            s->destroy(&gameObject());
        return;
    }
    if (Scene* s = gameObject().scene())
        s->dontDestroyOnLoad(&gameObject());
    instance = gameObject().getRef<AdmobKELDO_Interstitial>();
    // Must precede the load: without an advert object LoadInterstitial only logs and returns.
    KELDO_GMA_Connector::InitializeInterstitial(InterstitialAdUnitID, TestDeviceIds);
    // Prepared at once, so that the first win that asks for it finds it ready.
    KELDO_GMA_Connector::LoadInterstitial();
}

void AdmobKELDO_Interstitial::loadInterstitialAd() { KELDO_GMA_Connector::LoadInterstitial(); }

KELDO_GMA_Connector::Outcome AdmobKELDO_Interstitial::showInterstitial() {
    return KELDO_GMA_Connector::ShowInterstitial(true);
}

KELDO_GMA_Connector::Outcome AdmobKELDO_Interstitial::showInterstitialImmediately() {
    return KELDO_GMA_Connector::ShowInterstitial(false);
}

void AdmobKELDO_Interstitial::loadInterstitialAdStatic() {
    if (auto* i = instance.get())
        i->loadInterstitialAd();
}

void AdmobKELDO_Interstitial::showInterstitialStatic() {
    if (auto* i = instance.get())
        i->showInterstitial();
}

void AdmobKELDO_Interstitial::showInterstitialImmediatelyStatic() {
    if (auto* i = instance.get())
        i->showInterstitialImmediately();
}

}  // namespace bs
