#pragma once
/// Pointer handling of the interface, over the running scene's screen canvases. Elements that
/// take presses: images with raycastTarget, buttons and sliders; texts let presses through.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bs {

class GameObject;
class UIButton;

class UI {
public:
    /// Presses and releases of this frame: a press that starts on a button and is released on
    /// it runs the button's onClick. The frame loop calls it after input, before updates.
    static void update();
    /// True when the pointer is over an element that takes presses, and also for as long as a
    /// press that started on one is held (and in the frame it is released), so that a press
    /// meant for the interface never also aims or shoots.
    static bool isPointerOverElement();
    /// Names of the active direct children of every active screen canvas, in drawing order.
    static std::vector<std::string> shownPanels();
    /// Whether a panel of that name is among shownPanels (asked every frame, so it builds no list).
    static bool isShown(std::string_view name);

    /// The topmost element under a game-screen point that takes presses, or nullptr.
    static GameObject* elementAt(Vector2 screenPoint);
    /// The button that a press at this point goes to (the element's own or an ancestor's), or nullptr.
    static UIButton* buttonAt(Vector2 screenPoint);
    /// The button held down now, or nullptr.
    static UIButton* pressedButton();
    /// Forgets any press in progress.
    static void reset();
};

}  // namespace bs
