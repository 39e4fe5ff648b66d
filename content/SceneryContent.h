#pragma once
/// The scenery an editor would place in the scenes: every ground and sky of the game scene
/// with the component that keeps one of each, the seven character figures by the catapult
/// with the component that keeps one, and the fruit thrown across the title screen.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"

namespace bs {

class SceneryContent {
public:
    /// Skies "day", "sunset", "night" (hidden at scale 0 until one is chosen), grounds
    /// "ground1" to "ground10" (tagged "thaymau"), and the figures, in the game scene.
    static void buildGame(Scene& s);
    /// The fruit thrower of the title screen and its fruit templates ("Scene/fruit_apple", …).
    static void buildTitleFruit(Scene& s);
    /// The picture that draws a character figure ("squirrel" -> "char_1"), or empty.
    static std::string pictureOf(std::string_view figure);
    /// The picture of a stored choice 0 to 7 (0: the sign for "by level").
    static std::string pictureOfChoice(int choice);
    /// What the running scene kept, for the dump: `ground`, `sky`, `character`, and the
    /// intensity of `rain` and `snow` (null when none).
    static nlohmann::json describe(const Scene& s);
};

}  // namespace bs
