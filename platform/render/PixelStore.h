#pragma once
/// Pictures whose pixels may be let go once a renderer holds them in a texture, and brought
/// back when something needs them again (a texture made anew, a colour sample, a screenshot).
/// Only images registered with a way to restore them are ever let go; their width and height
/// stay while the pixels are away, so sizes and layout never need them. A registered image
/// must stay where it is until it is forgotten.
#include <cstddef>
#include <functional>

#include "platform/render/Image.h"

namespace bs {

class PixelStore {
public:
    /// Refills `image`'s pixels for its width and height; false when it cannot.
    using Restore = std::function<bool(Image&)>;
    /// Asked at each release: true when restoring is cheap enough to let the pixels go (for
    /// example a copy on disk).
    using Ready = std::function<bool()>;

    /// Lets `image`'s pixels go on release() from now on, whenever `ready` (if given) agrees;
    /// `restore` brings them back.
    static void releasable(Image* image, Restore restore, Ready ready = nullptr);
    /// Stops managing `image`, its pixels restored first.
    static void forget(const Image* image);
    /// Frees the pixels of a registered image (their memory goes back at once); other images
    /// are left as they are.
    static void release(const Image* image);
    /// `image` with its pixels: restored first if they were let go. A restore that fails
    /// leaves a clear picture of the right size (logged) and the image is no longer let go.
    static const Image& pixels(const Image* image);
    /// True while `image`'s pixels are away.
    static bool released(const Image* image);
    /// The bytes of pixels away at the moment.
    static size_t releasedBytes();
};

}  // namespace bs
