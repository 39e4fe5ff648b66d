#pragma once
/// Every picture of the game, drawn by code when it is first asked for; its slot stays for the
/// whole run. Each picture has its own seed, so its pixels are the same on every run whatever
/// was drawn before, and drawing leaves the game's Random untouched. With a cache folder a
/// drawn picture is kept on disk under the art's version and read back on later runs; a cached
/// file that is damaged or of the wrong size is drawn again and rewritten. While the cache
/// holds a picture, its pixels go once a renderer has them in a texture (PixelStore) and are
/// read back when asked for again.
#include <string>
#include <vector>

#include "content/Picture.h"

namespace bs {

class Art {
public:
    /// Pixel density of sprites and interface pictures (a ball is about 100 pixels).
    static constexpr float kPixelsPerUnit = 140.0f;
    /// Pixel density of skies, grounds and full-screen backgrounds.
    static constexpr float kBackgroundPixelsPerUnit = 60.0f;

    /// All pictures in catalogue order, every one drawn.
    static const std::vector<Picture>& all();
    /// The names of all pictures in catalogue order, without drawing any.
    static const std::vector<std::string>& names();
    /// The size in world units of the picture called `name` without drawing it; zero if unknown.
    static Vector2 sizeOf(const std::string& name);
    /// The picture called `name` with its pixels, drawn (or read from the cache) on the first
    /// call, or nullptr (logged once per unknown name). The address stays valid for the whole run.
    static const Picture* find(const std::string& name);
    /// The picture called `name` made anew, as find would make it the first time (from the
    /// cache when a sound copy is there, else drawn and cached); empty if the name is unknown.
    /// For tools and tests: what find hands out stays as it is.
    static Image makeAnew(const std::string& name);
    /// Keeps drawn pictures in `folder` (a subfolder per art version; other versions there are
    /// removed). An empty folder turns the cache off, which is the default.
    static void useCache(const std::string& folder);
    /// The art's version: it changes whenever the code that draws the pictures changes.
    static std::string version();
};

}  // namespace bs
