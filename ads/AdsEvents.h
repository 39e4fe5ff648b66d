#pragma once
/// The advert schedule and the rewarded videos, one for the whole run (kept across scene
/// loads; a second one removes itself). The game-state holder tells it of every change of
/// state (CheckAdsEvents); a rule of the settings' schedule for that state shows an
/// interstitial every so many levels, as the pacing allows. The rewarded-video buttons of the
/// shops and of the continue panel set `currentReward` and call ShowRewardedAds; a video
/// watched to its end grants the reward (CheckRewardedAds), one closed early grants nothing.
#include <memory>
#include <string>

#include "ads/AdTypes.h"
#include "platform/ads/AdRequest.h"
#include "platform/core/Component.h"

namespace bs {

class FullScreenAd;

class AdsEvents : public Behaviour<AdsEvents> {
public:
    static inline Ref<AdsEvents> THIS;

    std::string admobUIDAndroid, admobUIDIOS;
    std::string rewardedVideoZone, nonRewardedVideoZone;
    RewardedAdsType currentReward = RewardedAdsType::GetLifes;
    std::shared_ptr<FullScreenAd> interstitial;
    AdRequest requestAdmob;
    std::shared_ptr<FullScreenAd> rewardedVideo;

    void awake() override;
    /// Copies the unit identifiers from the settings, loads the interstitial and the rewarded video.
    void start() override;
    void onDisable() override;

    /// The game enters `state` (called only on a change).
    void CheckAdsEvents(GameState state);
    void ShowAdByType(AdType adType);
    /// Shows the schedule's interstitial if it has loaded and the pacing allows, then loads the next.
    void ShowAds(bool chartboost = false);
    /// Grants `currentReward`: lives, gems or the continue.
    void CheckRewardedAds();
    /// Shows the rewarded video for `currentReward`; false when none has loaded.
    bool ShowRewardedAds();
    /// A rewarded video has loaded and can be shown now.
    bool RewardedVideoReady() const;
    /// The same for whoever has no instance at hand (false without one).
    static bool rewardedVideoReady();

private:
    void loadInterstitial();
    void loadRewarded();
    void rewardedClosed(bool toTheEnd);
    int m_loadedSub = 0, m_failedSub = 0;
};

}  // namespace bs
