#pragma once
/// A pressable area in its object's UIRect. A press that starts on the button and is released
/// on it clicks it (UI::update handles presses). While held it looks pressed: its tree draws
/// at 0.95 scale and darker. A button that is not interactable still takes presses from the
/// game below, but does nothing and looks dimmed.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class UIButton : public Behaviour<UIButton> {
public:
    std::function<void()> onClick;
    bool interactable = true;

    /// Runs onClick now (when interactable).
    void click();
    /// Held down by the pointer, with the pointer on it.
    bool isPressed() const;

    /// Clicks the active, interactable button at `path`: names from its canvas
    /// ("PreTutorial/Play"), or the full path from the scene root ("Canvas/PreTutorial/Play").
    /// False when there is none.
    static bool clickPath(const std::string& path);
    /// The shown, interactable button at that path (as `clickPath` finds it), or nullptr.
    static UIButton* findPath(const std::string& path);
    /// Paths from their canvas of every active button, in drawing order.
    static std::vector<std::string> shownButtons();
};

}  // namespace bs
