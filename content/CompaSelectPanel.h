#pragma once
/// The character-selection panel "compa_select" (buttons "bt_0" to "bt_7", shown at scale 0.55
/// over a dimmed screen) and the round button that opens it, showing the chosen character.
/// The title screen and the map each call build once with their own canvas.
#include "platform/core/Scene.h"

namespace bs {

class CompaSelectPanel {
public:
    /// Builds the hidden panel under `canvas` and the opener "Characters" at `openerAt`
    /// (canvas units; with `bottomInset` > 0 the opener keeps that distance from the bottom edge
    /// of the screen instead of its y); returns the panel.
    static GameObject* build(Scene& s, GameObject* canvas, Vector2 openerAt, float bottomInset = 0);
};

}  // namespace bs
