#pragma once
/// The adverts' content: the settings object's template (its values from
/// content/LevelEditorBase.txt), the objects kept across scenes (the schedule, the level
/// counter, the two wrappers), each scene's advert object, the test scene "adtest" and the
/// dump field `ads`.
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"

namespace bs {

class AdvertContent {
public:
    /// `settingsFile`: the settings object's values (empty: content/LevelEditorBase.txt).
    static void registerAll(const std::string& settingsFile);
    /// The objects kept across scenes, made by the first scene that finds them missing.
    static void persistentObjects(Scene& s);
    /// A level: the banner and the interstitial credit (ads_banner).
    static void gameScene(Scene& s);
    /// The title screen (banner hidden) or the map (banner shown).
    static void menuScene(Scene& s, bool bannerVisible);
    /// The title screen: banner hidden, the rate prompt "RateGame" and the store-page offer
    /// "newgame_panel" of the way out (under "Canvas").
    static void titleScene(Scene& s);
    /// The test panel of the adverts.
    static void buildTestScene(Scene& s);
    /// What the advert back end did: banner, interstitials, rewarded videos, every call.
    static nlohmann::json describe();
};

}  // namespace bs
