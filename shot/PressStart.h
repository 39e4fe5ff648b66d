#pragma once
/// Where the press in progress began. A press that begins on the interface (the display, a
/// button, a panel) or on the scene's own pressable things (the pots, the swap button)
/// belongs to them until it is let go: it never aims and never shoots, wherever it ends.
#include "platform/core/Math.h"

namespace bs {

class PressStart {
public:
    /// Notes a press that began at this screen point (called on each press edge, by the frame
    /// and by the physics step that sees it: both note the same point).
    static void note(Vector2 screenPoint);
    /// The last press began on the field: it may aim and shoot.
    static bool onField() { return s_onField; }
    /// True when a press at this screen point would not be the field's.
    static bool offField(Vector2 screenPoint);
    /// Forgets the last press (a new level starts with none noted).
    static void reset() { s_onField = true; }

private:
    static inline bool s_onField = true;
};

}  // namespace bs
