/*
 * Turns the pointer into button clicks and finds what lies under a screen point. Each lookup walks
 * the screen canvases in drawing order and keeps the last hit, so what is drawn on top wins.
 * update() notes a press in one shared PressState and, on release, compares it with the button
 * then under the pointer. pressedButton and isPointerOverElement read that same state, so their
 * answers depend on update() having run for the frame.
 */
#include "platform/ui/UI.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"

namespace bs {

namespace {

struct PressState {
    Ref<UIButton> button;
    bool onElement = false;  // the press in progress started over the interface
    // Starts at -1, which no frame count from 0 upwards equals.
    long releasedFrame = -1;  // frame whose release ended a press that started there
};
PressState& press() {
    static PressState s;
    return s;
}

// An image with raycastTarget off does not end the search: a button or slider on the same object
// still makes it take presses. Disabled components count for nothing.
bool takesPresses(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        // The kept casts: a press walks every element of the interface.
        if (auto* img = componentCast<UIImage>(c.get())) {
            if (img->raycastTarget) return true;
        } else if (componentCast<UIButton>(c.get()) || componentCast<UISlider>(c.get())) {
            return true;
        }
    }
    return false;
}

// Depth first in drawing order; the last hit found is the topmost.
void hitWalk(const GameObject& o, const Canvas::Pose& pose, Vector2 canvasPoint, GameObject*& hit) {
    if (takesPresses(o)) {
        Vector2 size = UIRect::sizeOf(o);
        // A mirrored element has a negative scale; without fabs, 100 wide at scale -1 would give
        // width -100 and never be hit.
        Rect r = Rect::centered(pose.position, {std::fabs(size.x * pose.scale.x), std::fabs(size.y * pose.scale.y)});
        // An element shrunk to nothing (the hidden "Loading" cover at scale 0) takes no press.
        if (r.width > 0 && r.height > 0 && r.contains(canvasPoint)) hit = const_cast<GameObject*>(&o);
    }
    // Children are tried even when the point is outside the parent's box, so parts that stick out
    // can still be hit.
    for (const Transform* ch : o.transform().children()) {
        const GameObject& g = ch->gameObject();
        if (!g.activeSelf() || g.markedForDestroy()) continue;
        hitWalk(g, Canvas::compose(pose, *ch), canvasPoint, hit);
    }
}

}  // namespace

GameObject* UI::elementAt(Vector2 screenPoint) {
    Scene* s = Scene::currentOrNull();
    if (!s) return nullptr;
    Vector2 p = Canvas::screenToCanvas(screenPoint);
    GameObject* top = nullptr;
    for (Canvas* c : Canvas::inDrawOrder(*s)) {
        if (c->mode != Canvas::Mode::Screen) continue;
        GameObject* hit = nullptr;
        hitWalk(c->gameObject(), c->rootPose(), p, hit);
        if (hit) top = hit;
    }
    return top;
}

// Climbs from the topmost element only, so an element covering a button blocks it unless it is the
// button's descendant. A button that is not interactable is still returned; callers check that
// themselves.
UIButton* UI::buttonAt(Vector2 screenPoint) {
    GameObject* o = elementAt(screenPoint);
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        if (auto* b = t->gameObject().getComponent<UIButton>(); b && b->enabled()) return b;
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Stays the same button while the pointer is held, even after it slides off.
UIButton* UI::pressedButton() { return Input::pointerHeld() ? press().button.get() : nullptr; }

void UI::update() {
    PressState& ps = press();
    Vector2 at = Input::pointerPosition();
    if (Input::pointerDown()) {
        ps.onElement = elementAt(at) != nullptr;
        UIButton* b = buttonAt(at);
        ps.button = b && b->interactable ? b->gameObject().getRef<UIButton>() : Ref<UIButton>();
    }
    if (Input::pointerUp()) {
        UIButton* b = ps.button.get();
        bool click = b && b->interactable && b->isActiveAndEnabled() && buttonAt(at) == b;
        if (ps.onElement) ps.releasedFrame = Time::frameCount();
        ps.button.reset();
        ps.onElement = false;
        // Runs last, with the press state already cleared, because onClick may run any code,
        // including reset().
        if (click) b->click();
    }
}

bool UI::isPointerOverElement() {
    const PressState& ps = press();
    // Also before UI::update has seen this frame's release (game code in a physics step).
    if (ps.onElement && (Input::pointerHeld() || Input::pointerUp())) return true;
    // Covers the rest of the release frame after update() has cleared onElement: a click that
    // hides its own panel still counts as over the interface until the next frame.
    if (ps.releasedFrame == Time::frameCount()) return true;
    return elementAt(Input::pointerPosition()) != nullptr;
}

std::vector<std::string> UI::shownPanels() {
    std::vector<std::string> out;
    Scene* s = Scene::currentOrNull();
    if (!s) return out;
    for (Canvas* c : Canvas::inDrawOrder(*s)) {
        if (c->mode != Canvas::Mode::Screen) continue;
        for (const Transform* ch : c->transform().children())
            if (ch->gameObject().activeSelf() && !ch->gameObject().markedForDestroy()) out.push_back(ch->gameObject().name());
    }
    return out;
}

bool UI::isShown(std::string_view name) {
    Scene* s = Scene::currentOrNull();
    if (!s) return false;
    // Asked twice a frame: the canvases in any order, without a sorted list.
    for (Canvas* c : Canvas::all()) {
        if (c->mode != Canvas::Mode::Screen || !c->drawnIn(*s)) continue;
        for (const Transform* ch : c->transform().children())
            if (ch->gameObject().activeSelf() && !ch->gameObject().markedForDestroy() && ch->gameObject().name() == name)
                return true;
    }
    return false;
}

void UI::reset() { press() = PressState{}; }

}  // namespace bs
