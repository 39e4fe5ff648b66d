#include "content/EdgeAnchor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace bs {

float EdgeAnchor::halfVisibleHeight() { return static_cast<float>(Screen::height()) / Canvas::screenScale() * 0.5f; }

void EdgeAnchor::place() {
    const float h = halfVisibleHeight();
    const float y = edge == Edge::Top ? h - inset : -h + inset;
    Vector3 p = transform().localPosition();
    if (p.y != y)
        transform().setLocalPosition({p.x, y, p.z});
}

}  // namespace bs
