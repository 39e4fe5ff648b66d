#pragma once
/// The advert test panel (scene "adtest"): buttons that show and hide the banner and show an
/// interstitial, through the instance-free wrapper calls. The pacing lets every request
/// through while the panel exists.
#include "platform/core/Component.h"

namespace bs {

class GoogleAdTest : public Behaviour<GoogleAdTest> {
public:
    void awake() override;
    void onDestroy() override;
    void showBanner();
    void hideBanner();
    void showInterstitial();
    void showInterstitialImmediately();
    /// Shows a rewarded video (its reward, gems, is granted as in the shop).
    void showRewardedVideo();
};

}  // namespace bs
