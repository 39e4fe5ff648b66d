/*
 * Sorts each new press into field or not-field and keeps the answer in `s_onField` until the next
 * press or a reset. The interface is asked first, in screen space; only then does the camera turn
 * the point into world space for the pots and the colliders on the UI layer.
 */
#include "shot/PressStart.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"
#include "shot/ShotHooks.h"

namespace bs {

namespace {
/// The point lies on one of the pots' pictures (their labels are on them).
bool onAPot(Vector2 p) {
    Scene* s = Scene::currentOrNull();
    if (!s)
        return false;
    auto on = [&](GameObject* pic) {
        if (!pic || !pic->activeInHierarchy())
            return false;
        const Vector2 c = pic->transform().position().xy();
        // Turns canvas units into world units and halves them: at 100 units per world unit, a
        // picture 80 wide would reach 0.4 either side of its centre.
        const Vector2 half = UIRect::sizeOf(*pic) * (0.5f / Canvas::kCanvasUnitsPerWorldUnit);
        return std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y;
    };
    static std::vector<GameObject*> pictures;
    if (ShotHooks::potPictures(*s, pictures)) {
        for (GameObject* pic : pictures)
            if (on(pic))
                return true;
        return false;
    }
    // With no ready list, each object is asked; `on` turns down the nullptr of one that is no pot.
    for (auto& o : s->objects())
        if (on(ShotHooks::potPicture(*o)))
            return true;
    return false;
}
}  // namespace

bool PressStart::offField(Vector2 screenPoint) {
    if (UI::elementAt(screenPoint))
        return true;
    Camera* cam = Camera::main();
    if (!cam)
        return false;
    const Vector2 p = cam->screenToWorldPoint(screenPoint).xy();
    // So small a circle makes this in effect a point test.
    return onAPot(p) || Physics2D::overlapCircle(p, 0.01f, Layers::mask({"UI"})) != nullptr;
}

void PressStart::note(Vector2 screenPoint) { s_onField = !offField(screenPoint); }

}  // namespace bs
