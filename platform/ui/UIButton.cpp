/*
 * Runs button handlers, either from a pointer click or by a button's path, and lists the buttons
 * on show. Path lookup and listing share one walk over the drawn canvases, whose callback returns
 * false to end it early. A click by path ends in the same click method as a pointer click.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"

namespace bs {

namespace {

template <class Fn>
void forEachShownButton(Fn&& fn) {
    Scene* s = Scene::currentOrNull();
    if (!s) return;
    for (Canvas* c : Canvas::inDrawOrder(*s)) {
        std::vector<UIButton*> buttons;
        c->gameObject().getComponentsInChildren<UIButton>(buttons);
        // The last test keeps a button only if c is its nearest enabled canvas, so the paths built
        // from c are relative to the button's own canvas.
        for (UIButton* b : buttons)
            if (b->enabled() && !b->gameObject().markedForDestroy() && Canvas::of(b->gameObject()) == c)
                if (!fn(*c, *b)) return;
    }
}

std::string fullPath(const GameObject& o) {
    std::string path;
    for (const Transform* t = &o.transform(); t; t = t->parent())
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

void UIButton::click() {
    if (!interactable || !onClick) return;
    // A copy: the handler may replace onClick or remove this button.
    auto fn = onClick;
    fn();
}

// Turns false while the held pointer is off the button and true again when it returns.
bool UIButton::isPressed() const {
    return UI::pressedButton() == this && UI::buttonAt(Input::pointerPosition()) == this;
}

bool UIButton::clickPath(const std::string& path) {
    UIButton* found = findPath(path);
    if (!found) return false;
    found->click();
    return true;
}

UIButton* UIButton::findPath(const std::string& path) {
    UIButton* found = nullptr;
    forEachShownButton([&](Canvas& c, UIButton& b) {
        if (!b.interactable) return true;
        std::string rel = c.pathTo(b.gameObject());
        // For Play under Menu in a root canvas HUD, both "Menu/Play" and "HUD/Menu/Play" match.
        // The first match in the walk wins.
        if (path == rel || path == c.gameObject().name() + "/" + rel || path == fullPath(b.gameObject())) {
            found = &b;
            return false;
        }
        return true;
    });
    return found;
}

// Buttons that are not interactable are listed too, although findPath skips them.
std::vector<std::string> UIButton::shownButtons() {
    std::vector<std::string> out;
    forEachShownButton([&](Canvas& c, UIButton& b) {
        out.push_back(c.pathTo(b.gameObject()));
        return true;
    });
    return out;
}

}  // namespace bs
