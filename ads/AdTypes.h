#pragma once
/// The advert types of the game: kinds of interstitial, kinds of reward, one rule of the
/// advert schedule, and the banner sizes the settings name.
#include <optional>
#include <string_view>

#include "field/GameTypes.h"
#include "platform/ads/AdSize.h"

namespace bs {

/// 1 is a second interstitial network and 2 the engine's own video advert: neither exists here.
enum class AdType { AdmobInterstitial = 0, ChartboostInterstitial = 1, EngineVideo = 2 };
enum class RewardedAdsType { GetLifes = 0, GetGems = 1, GetGoOn = 2 };
enum class AdSizeEnum { Banner = 0, LeaderBoard = 1, MediumRectangle = 2, SmartBanner = 3, IabBanner = 4 };

/// One rule of the schedule: on entering `gameEvent`, every `everyLevel` levels played, show
/// an interstitial of `adType`.
struct AdEvents {
    GameState gameEvent = GameState::Win;
    AdType adType = AdType::AdmobInterstitial;
    int everyLevel = 0;
    bool operator==(const AdEvents&) const = default;
};

/// The SDK's size of the same name.
inline AdSize toAdSize(AdSizeEnum s) { return static_cast<AdSize>(static_cast<int>(s)); }

std::optional<AdType> adTypeFromString(std::string_view name);
std::optional<GameState> gameStateFromString(std::string_view name);

}  // namespace bs
