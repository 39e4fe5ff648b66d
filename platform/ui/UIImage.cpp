#include "platform/ui/UIImage.h"

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace bs {

void UIImage::setNativeSize() {
    const SpriteAtlas::Entry* e = entry();
    if (!e || !attached()) return;
    UIRect::of(gameObject()).size = e->size * Canvas::kCanvasUnitsPerWorldUnit;
}

}  // namespace bs
