#pragma once
/// The game scene's heads-up display and panels, built under the screen canvas "Canvas":
/// the top bar (moves, score bar, score, stars, target, level), the boost buttons, the hidden
/// panels ("LevelCleared", "OutOfMoves", "PreTutorial", "Tutorial", and the result, shop and
/// pause panels of MenuPanels) and the hidden "Perfect" banner and "Arrows" hint. The earned-star pictures
/// are "StarsObject1".."StarsObject3" under "Canvas/TopBar".
#include <string_view>

#include "platform/core/Scene.h"

namespace bs {

class GameHud {
public:
    static void build(Scene& s, GameObject* canvas, GameObject* canvasScore);
    /// The score pop-up template: a bold white text with a dark outline that rises and fades
    /// over its 1 s life (made once, for a World canvas).
    static GameObject* popupTemplate();
    /// The object called `name` anywhere below `root`, shown or hidden, or nullptr.
    static GameObject* findPart(GameObject& root, std::string_view name);
};

}  // namespace bs
