#pragma once
/// The boost purchase panel "BoostShop" under a scene's "Canvas", the same on the map and in
/// a level: the boost's icon, title, description and price in gems, a "Buy" and a "Close"
/// button. It is built hidden; BoostShop::SetBoost opens it for one boost.
#include "platform/core/Scene.h"

namespace bs {

class BoostShopPanel {
public:
    static GameObject* build(Scene& s, GameObject* canvas);
    /// The purchase the panel's buy button makes until a menu controller takes it over: with
    /// enough gems, buy the boost and spend it at once, then close; without, ask for gems.
    static void buy(int boostType, int price);
    /// Closes the panel; a paused level resumes.
    static void close();
};

}  // namespace bs
