/*
 * Sizes the object's rectangle to its sprite, converting the atlas entry's size into canvas units.
 */
#include "platform/UIImage.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"

namespace bs {

void UIImage::setNativeSize() {
    const SpriteAtlas::Entry* e = entry();
    if (!e || !attached()) return;
    UIRect::of(gameObject()).size = e->size * Canvas::kCanvasUnitsPerWorldUnit;
}

}  // namespace bs
