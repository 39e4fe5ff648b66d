#pragma once
/// The "map" scene: the level-selection map (LevelMap) on a meadow, its top bar (gems, lives
/// with the life timer, a button to the title screen), the play menu "MenuPlay", the boost
/// shop "BoostShop" and the reward icon "Reward", all under "Canvas".
#include "platform/core/Scene.h"

namespace bs {

class MapScene {
public:
    static void build(Scene& s);
    /// Adds the map's fields to the program's dump and lets scripts tap map nodes by name.
    static void installHooks();
};

}  // namespace bs
