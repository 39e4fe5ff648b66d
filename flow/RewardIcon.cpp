/*
 * Switches an image between the listed reward pictures by index.
 */
#include "flow/RewardIcon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"

namespace bs {

// An icon assigned beforehand is kept; only an empty handle falls back to this object's image.
void RewardIcon::awake() {
    if (!icon)
        icon = gameObject().getRef<UIImage>();
}

void RewardIcon::remapRefs(RefRemapper& r) { r(icon); }

void RewardIcon::SetIconSprite(int i) {
    // An empty list rejects every index, 0 included.
    if (i < 0 || i >= static_cast<int>(sprites.size())) {
        Log::warning("RewardIcon: no picture " + std::to_string(i));
        return;
    }
    if (UIImage* img = icon.get())
        img->sprite = sprites[static_cast<size_t>(i)];
}

}  // namespace bs
