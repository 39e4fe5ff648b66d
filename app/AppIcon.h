#pragma once
/// The installed game's icon, drawn from the game's own pictures: three balls on the title's
/// sky, full bleed, everything that matters inside the middle 80 % circle, so that a launcher
/// may cut it to any shape (a "maskable" icon).
#include "platform/render/Image.h"

namespace bs {

class AppIcon {
public:
    /// The icon as a `size` x `size` picture (empty for a size outside 16..4096).
    static Image draw(int size);
};

}  // namespace bs
