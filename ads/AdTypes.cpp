/*
 * Turns the names written in the settings into enum values by exact, case-sensitive match.
 */
#include "ads/AdTypes.h"

namespace bs {

std::optional<AdType> adTypeFromString(std::string_view name) {
    if (name == "AdmobInterstitial")
        return AdType::AdmobInterstitial;
    if (name == "ChartboostInterstitial")
        return AdType::ChartboostInterstitial;
    if (name == "EngineVideo")
        return AdType::EngineVideo;
    return std::nullopt;
}

std::optional<GameState> gameStateFromString(std::string_view name) {
    // Walks the numbers from 0 to WaitForTarget2, so a state numbered after it would not be found.
    for (int i = 0; i <= static_cast<int>(GameState::WaitForTarget2); ++i)
        if (name == toString(static_cast<GameState>(i)))
            return static_cast<GameState>(i);
    return std::nullopt;
}

}  // namespace bs
