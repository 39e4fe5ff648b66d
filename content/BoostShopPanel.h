#pragma once
/// The boost purchase panel "BoostShop" under a scene's "Canvas", the same on the map and in
/// a level: the boost's icon, title, description and price in gems, a "Buy" and a "Close"
/// button, handled by the menu controller on the panel. It is built hidden; BoostShop::SetBoost
/// opens it for one boost.
#include "platform/core/Scene.h"

namespace bs {

class BoostShopPanel {
public:
    static GameObject* build(Scene& s, GameObject* canvas);
};

}  // namespace bs
