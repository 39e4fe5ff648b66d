/*
 * Places an element from the current screen size at start and again on every update, so a resized
 * window or a banner that appears is followed without any event.
 */
#include "content/EdgeAnchor.h"

#include <algorithm>

#include "platform/ads/AdBackEnd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace bs {

// A screen 2400 pixels high at scale 2 gives 600.
float EdgeAnchor::halfVisibleHeight() { return static_cast<float>(Screen::height()) / Canvas::screenScale() * 0.5f; }

void EdgeAnchor::place() {
    const float h = halfVisibleHeight();
    // An advert banner along the bottom edge moves the edge up by its height.
    const float y = edge == Edge::Top ? h - inset : -h + inset + AdBackEnd::get().bannerCover();
    Vector3 p = transform().localPosition();
    // Writes just on a change, leaving a settled transform untouched.
    if (p.y != y)
        transform().setLocalPosition({p.x, y, p.z});
    if (stretchWidth) {
        // Never narrower than the reference width.
        const float w = std::max(Canvas::kReferenceWidth, static_cast<float>(Screen::width()) / Canvas::screenScale());
        UIRect& r = UIRect::of(gameObject());
        if (r.size.x != w)
            r.size.x = w;
    }
}

}  // namespace bs
