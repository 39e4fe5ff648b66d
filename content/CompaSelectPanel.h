#pragma once
/// The character-selection panel "compa_select" (buttons "bt_0" to "bt_7", shown at scale 0.55
/// over a dimmed screen) and the round button that opens it, showing the chosen character.
/// The title screen and the map each call build once with their own canvas.
#include "platform/core/Scene.h"

namespace bs {

class CompaSelectPanel {
public:
    /// Builds the hidden panel under `canvas` and the opener "Characters" at `openerAt`
    /// (canvas units); returns the panel.
    static GameObject* build(Scene& s, GameObject* canvas, Vector2 openerAt);
};

}  // namespace bs
