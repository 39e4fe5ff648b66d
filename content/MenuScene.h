#pragma once
/// The title scene "menu": the logo, the play button "PlayMain" (to the map), how to play,
/// the settings panel and the exit panel of the back key.
#include "platform/core/Scene.h"

namespace bs {

class MenuScene {
public:
    static void build(Scene& s);
    /// The main camera and the meadow behind the title screen, fitted to the view.
    static GameObject* backdrop(Scene& s);
};

}  // namespace bs
