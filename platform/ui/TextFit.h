#pragma once
/// How a text is laid out in its box: as written when every line fits; otherwise with its
/// lines broken at spaces (and inside long words where the text allows it: after a hyphen,
/// or at a soft hyphen U+00AD, drawn as "-" there and as nothing elsewhere) to the box's
/// width; otherwise smaller, down to kSmallest of its size, at the largest size where it fits.
/// Sizes are the canvas units of UIRect and UIText; the font's own measure decides.
#include <string>

#include "platform/core/Math.h"

namespace bs {

class TextFit {
public:
    /// Smaller than this a text is no longer readable: it does not fit.
    static constexpr float kSmallest = 0.6f;

    struct Result {
        std::string text;      ///< the lines to draw
        float scale = 1;       ///< of the designed size
        bool fits = true;      ///< within the box at that scale (false: drawn at kSmallest, overflowing)
        bool changed = false;  ///< text or size differ from the designed ones
        Vector2 size;          ///< of the lines at that scale, canvas units
    };

    /// `text` at an em of `fontSize` with an outline `outline` thick, in a box of `box`.
    /// With `shrink` (UIText::shrinkToFit) a text that fits as written when drawn smaller, no
    /// smaller than kSmallest, stays as written and unchanged (the renderer draws it smaller
    /// to the box's width); `scale` says how much smaller. Without a font every text "fits" as
    /// written (nothing is drawn).
    static Result layout(const std::string& text, float fontSize, bool bold, float outline, Vector2 box,
                         bool shrink = false);
};

}  // namespace bs
