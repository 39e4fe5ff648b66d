#pragma once
/// The interstitial wrapper: one for the whole run (a second one removes itself), kept across
/// scene loads so that an interstitial loaded or waiting survives them. At creation it sets the
/// connector up with its unit and test devices and prepares the first interstitial.
#include <string>
#include <vector>

#include "ads/KELDO_GMA_Connector.h"
#include "platform/core/Component.h"

namespace bs {

class AdmobKELDO_Interstitial : public Behaviour<AdmobKELDO_Interstitial> {
public:
    static inline Ref<AdmobKELDO_Interstitial> instance;

    std::string InterstitialAdUnitID;
    std::vector<std::string> TestDeviceIds;
    bool ShowInterstitialOnLoad = false;

    void awake() override;
    void loadInterstitialAd();
    /// Shows it now if loaded and the pacing allows; otherwise it loads and shows when it has
    /// arrived and the pacing allows.
    KELDO_GMA_Connector::Outcome showInterstitial();
    /// Shows it now if loaded and the pacing allows; otherwise only prepares it.
    KELDO_GMA_Connector::Outcome showInterstitialImmediately();
    /// The same without an instance: nothing when there is none.
    static void loadInterstitialAdStatic();
    static void showInterstitialStatic();
    static void showInterstitialImmediatelyStatic();
};

}  // namespace bs
