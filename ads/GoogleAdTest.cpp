/*
 * Connects the test buttons to the same wrapper and reward calls the game uses, so what they show
 * takes the normal path apart from the pacing exemption.
 */
#include "ads/GoogleAdTest.h"

#include "ads/AdPacing.h"
#include "ads/AdmobKELDO.h"
#include "ads/AdmobKELDO_Interstitial.h"
#include "ads/AdsEvents.h"
#include "platform/core/Log.h"

namespace bs {

// The flag is shared by the whole program. It waives the moment, play, quiet and gap rules until
// the panel is destroyed or AdPacing::reset runs.
void GoogleAdTest::awake() { AdPacing::exempt = true; }
void GoogleAdTest::onDestroy() { AdPacing::exempt = false; }

void GoogleAdTest::showBanner() {
    Log::info("showBanner Clicked");
    AdmobKELDO::showBannerStatic();
}

void GoogleAdTest::hideBanner() {
    Log::info("hideBanner Clicked");
    AdmobKELDO::hideBannerStatic();
}

void GoogleAdTest::showInterstitial() {
    Log::info("showInterstitial Clicked");
    AdmobKELDO_Interstitial::showInterstitialStatic();
}

void GoogleAdTest::showInterstitialImmediately() {
    Log::info("showInterstitialImmediately Clicked");
    AdmobKELDO_Interstitial::showInterstitialImmediatelyStatic();
}

void GoogleAdTest::showRewardedVideo() {
    Log::info("showRewardedVideo Clicked");
    if (AdsEvents* a = AdsEvents::THIS.get()) {
        // Set before the show, because the reward is looked up only when the video closes.
        a->currentReward = RewardedAdsType::GetGems;
        if (!a->ShowRewardedAds())
            Log::info("no rewarded video has loaded yet");
    }
}

}  // namespace bs
