#pragma once
/// The level editor's scene "editor" (`--scene editor`, `--edit N`; with the development keys,
/// E on the map), and what ties it to the game: a test play's way back from the game scene,
/// the script's `type`, and the editor's part of the dump.
#include <functional>

#include "platform/core/Scene.h"

namespace bs {

class EditorScene {
public:
    static void build(Scene& s);
    /// Registers "editor", and "game" and "map" around their builders so that a test play
    /// comes back and the map opens the editor on E. `editLevel` is the level to open first
    /// (0: the first number without a level file).
    using SceneBuilder = std::function<void(Scene&)>;
    static void registerScenes(int editLevel, bool devKeys, SceneBuilder game, SceneBuilder map);
};

}  // namespace bs
