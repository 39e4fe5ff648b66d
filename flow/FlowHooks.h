#pragma once
/// What the flow (game states, menus, the profile) asks of the folders above it: the adverts
/// and their settings object (`AdsEvents`, `LevelEditorBase`) and the friend chooser of the
/// scenery (`compa_select`). `AdsHookup` and `SceneryHookup` fill them in when the program
/// starts; until then each answers as if the scene had no such object. Called on the game
/// thread.
#include <optional>
#include <string>

#include "field/GameTypes.h"

namespace bs {

class GameObject;
class Scene;

struct FlowHooks {
    // ---- the adverts ----

    /// The game state is about to change to `next`: the advert schedule acts on it
    /// (`AdsEvents::CheckAdsEvents`). Called before the state is set.
    static inline void (*stateChanging)(GameState next) = [](GameState) {};
    /// The scene has the advert component (`AdsEvents::THIS`).
    static inline bool (*hasAdverts)() = [] { return false; };
    /// A rewarded video has loaded and can be shown.
    static inline bool (*rewardedVideoReady)() = [] { return false; };
    /// Shows a rewarded video for what the panel `panel` offers ("GemsShop": gems, "LiveShop":
    /// lives, "MenuPreGameOver": the continue; another keeps the last reward).
    static inline void (*showRewardedVideo)(const std::string& panel) = [](const std::string&) {};

    // ---- the settings object of the adverts and links ----

    /// The scene gets the settings object "LevelEditorBase" when it has none.
    static inline void (*spawnSettings)(Scene& s) = [](Scene&) {};
    /// The gems a continue costs; nothing without settings.
    static inline std::optional<int> (*goOnPrice)() = []() -> std::optional<int> { return std::nullopt; };
    /// The store's rating page and the privacy policy; nothing without settings.
    static inline std::optional<std::string> (*rateURL)() = []() -> std::optional<std::string> { return std::nullopt; };
    static inline std::optional<std::string> (*privacyURL)() = []() -> std::optional<std::string> {
        return std::nullopt;
    };

    // ---- the scenery ----

    /// Closes the friend chooser on `o` as its cross does (`compa_select::ok_bt`); false when
    /// `o` is no chooser.
    static inline bool (*closeChooser)(GameObject& o) = [](GameObject&) { return false; };
};

}  // namespace bs
