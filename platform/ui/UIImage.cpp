/*
 * Sizes the object's UIRect from its sprite's atlas entry: a picture 1.5 world units wide becomes
 * 150 canvas units. An unknown sprite leaves the size untouched.
 */
#include "platform/ui/UIImage.h"

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace bs {

void UIImage::setNativeSize() {
    if (sprite.empty() || !attached()) return;
    if (!SpriteAtlas::has(sprite)) {
        SpriteAtlas::find(sprite);  // logs the unknown name once
        return;
    }
    UIRect::of(gameObject()).size = SpriteAtlas::sizeOf(sprite) * Canvas::kCanvasUnitsPerWorldUnit;
}

}  // namespace bs
