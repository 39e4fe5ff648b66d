#pragma once
/// Text in its object's UIRect: lines split at "\n", aligned horizontally by `align` and
/// centred vertically. A text wider than its box, or with more lines than the box holds, is
/// broken into lines at its spaces or drawn smaller, no smaller than readable (TextFit); with
/// `shrinkToFit` a text that fits that way but is still wider than the box as drawn on the
/// screen is drawn at the smaller size that fits its width. Drawn with a TrueType font (see
/// Font); without a font, text is not drawn.
#include <string>

#include "platform/core/Component.h"

namespace bs {

class UIText : public Behaviour<UIText> {
public:
    enum Align { Left, Center, Right };

    std::string text;
    /// Height of the font's em in canvas units.
    float fontSize = 28;
    Color color = Color::white();
    Align align = Center;
    bool bold = false;
    /// Outline around the glyphs, `outlineWidth` canvas units thick (none when 0 or clear).
    Color outline = Color::clear();
    float outlineWidth = 0;
    bool shrinkToFit = false;
    /// Drawn as written at its size, whatever its box: for a text its owner places itself.
    bool keepSize = false;
};

}  // namespace bs
