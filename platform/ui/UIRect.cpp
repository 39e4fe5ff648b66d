/*
 * Works out an element's box in canvas, world and screen space. canvasRect takes the object's pose
 * from its canvas, and worldRect and screenRect build on that result. Without a canvas all three
 * return an empty rectangle.
 */
#include "platform/ui/UIRect.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"

namespace bs {

UIRect& UIRect::of(GameObject& o) {
    if (auto* r = o.getComponent<UIRect>()) return *r;
    return *o.addComponent<UIRect>();
}

Vector2 UIRect::sizeOf(const GameObject& o) {
    const UIRect* r = o.getComponent<UIRect>();
    return r ? r->size : kDefaultSize;
}

Canvas* UIRect::canvas() const { return attached() ? Canvas::of(gameObject()) : nullptr; }

Rect UIRect::canvasRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    Canvas::Pose p = c->poseOf(gameObject());
    float u = c->unitScale();
    // A mirrored element has a negative scale, yet Rect needs positive sides: size 100 at scale -2
    // and u 1 gives width 200.
    return Rect::centered(p.position, {std::fabs(size.x * p.scale.x) * u, std::fabs(size.y * p.scale.y) * u});
}

Rect UIRect::worldRect() const {
    Canvas* c = canvas();
    return c && c->mode == Canvas::Mode::World ? canvasRect() : Rect{};
}

Rect UIRect::screenRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    Rect r = canvasRect();
    Vector2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
    if (c->mode == Canvas::Mode::Screen) {
        a = Canvas::canvasToScreen(a);
        b = Canvas::canvasToScreen(b);
    } else if (Camera* cam = Camera::main()) {
        a = cam->worldToScreenPoint(a);
        b = cam->worldToScreenPoint(b);
    } else {
        return {};
    }
    // Conversion can swap the corners, as screen y runs down: a.y 500 and b.y 300 give y 300,
    // height 200.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace bs
