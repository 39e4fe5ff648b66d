#pragma once
/// The title scene "menu": the logo, the play button "PlayMain" (to the map), how to play,
/// the settings panel and the exit panel of the back key. Until the level map comes, the
/// "map" scene is a simple level picker built here too.
#include "platform/core/Scene.h"

namespace bs {

class MenuScene {
public:
    static void build(Scene& s);
    /// The stand-in "map": a grid of the first levels with their stars.
    static void buildPicker(Scene& s);
    /// The settings object's template "LevelEditorBase".
    static void defineTemplates();
};

}  // namespace bs
