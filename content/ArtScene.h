#pragma once
/// The "art" scene: every look of the game laid out on a sky, with a sample of the interface,
/// for checking the pictures and the renderer at a glance.
#include "platform/core/Scene.h"

namespace bs {

class ArtScene {
public:
    /// Builds the scene: a main camera, the sky and ground, the ball looks, the flower, bugs,
    /// pot and characters, and a screen canvas with a titled panel, a button and a score bar.
    static void build(Scene& scene);
    /// Adds every Art picture to the SpriteAtlas; call once at start, before any scene draws.
    static void registerPictures();
};

}  // namespace bs
