#pragma once
/// The level editor's scene "editor" (`--scene editor`, `--edit N`; with the development keys,
/// E on the map), and what ties it to the game: a test play's way back from the game scene,
/// the script's `type`, and the editor's part of the dump.
#include <functional>
#include <map>
#include <string>

#include "platform/core/Scene.h"

namespace bs {

class EditorScene {
public:
    static void build(Scene& s);
    using SceneBuilder = std::function<void(Scene&)>;
    /// Registers "editor", and the scenes of `around` (the game, the map, the menu: each name
    /// with its builder) so that a test play comes back from any of them and, with `devKeys`,
    /// E on the map opens the editor. `editLevel` is the level to open first (0: the first
    /// number without a level file).
    static void registerScenes(int editLevel, bool devKeys, const std::map<std::string, SceneBuilder>& around);
};

}  // namespace bs
