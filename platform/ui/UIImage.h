#pragma once
/// An interface picture stretched over its object's UIRect. With no sprite it is a plain
/// rectangle of `color` (for dimming layers); an unknown sprite draws nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/SpriteAtlas.h"

namespace bs {

class UIImage : public Behaviour<UIImage> {
public:
    std::string sprite;
    Color color = Color::white();
    /// Keep the picture's aspect: fit it inside the box, centred.
    bool preserveAspect = false;
    /// How much of the picture shows, filled horizontally from the left (0 to 1, for bars).
    float fillAmount = 1;
    /// Takes presses, so they do not reach the game below (see UI::isPointerOverElement).
    bool raycastTarget = true;
    /// Nine-slice border in picture pixels: edges and corners that thick keep their look when
    /// the box is larger than the picture (0 stretches the whole picture).
    float border = 0;

    /// Sets the UIRect to the picture's world size at 100 canvas units per world unit.
    void setNativeSize();
    const SpriteAtlas::Entry* entry() const { return sprite.empty() ? nullptr : SpriteAtlas::find(sprite); }
};

}  // namespace bs
