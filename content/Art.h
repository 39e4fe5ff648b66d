#pragma once
/// Every picture of the game, drawn by code on first use and kept for the whole run. The
/// pixels are the same on every run and drawing them leaves the game's Random untouched.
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

    /// All pictures, drawn on the first call.
    static const std::vector<Picture>& all();
    /// The picture called `name`, or nullptr (logged once per unknown name).
    static const Picture* find(const std::string& name);
};

}  // namespace bs
