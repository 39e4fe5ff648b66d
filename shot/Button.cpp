/*
 * Turns a pointer press that lands on this object's own collider, and not on a UI element, into
 * press(), which acts only for the name "Change" during play.
 */
#include "shot/Button.h"

#include "field/PlayState.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UI.h"
#include "shot/mainscript.h"

namespace bs {

void Button::update() {
    if (!Input::pointerDown() || UI::isPointerOverElement()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector2 p = cam->screenToWorldPoint(Input::pointerPosition()).xy();
    for (Collider2D* c : Physics2D::overlapCircleAll(p, 0.01f))
        if (&c->gameObject() == &gameObject()) {
            // Returning at the first hit keeps an object with several colliders from being pressed
            // twice by one tap.
            press();
            return;
        }
}

void Button::press() {
    if (gameObject().name() == "Change" && PlayState::get() == GameState::Playing)
        if (auto* ms = mainscript::Instance.get()) ms->ChangeBoost();
}

}  // namespace bs
