#pragma once
/// The interface's TrueType font, found through fontconfig ("DejaVu Sans" preferred, bold or
/// regular) and rendered with SDL2_ttf. When no font can be found there is one clear error
/// line in the log and get() returns nullptr: text is then simply not drawn.
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace bs {

class Font {
public:
    /// Rendered text: white glyphs in `fill` and, when asked for, the outline shape in
    /// `outline` (same size, the glyphs at the same place).
    struct Block {
        Image fill, outline;
    };
    enum Align { Left, Center, Right };

    /// The shared font of that weight, opened on first use; nullptr when there is none.
    static Font* get(bool bold);
    /// Where fontconfig found a font for that weight; empty when none.
    static std::string find(bool bold);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return m_path; }
    /// Renders `text` (lines split at "\n", each aligned in the block) with an em of
    /// `pixelSize` pixels and an outline `outlinePixels` thick (none when 0). False for
    /// empty text or a size out of range; odd UTF-8 is drawn as well as the font can.
    bool render(const std::string& text, int pixelSize, int outlinePixels, Align align, Block& out);
    /// The width of the widest line of `text` (lines split at "\n") at an em of `pixelSize`
    /// pixels, without outline, and the height of a line; false when it cannot be measured.
    bool measure(const std::string& text, int pixelSize, int& width, int& lineHeight);
    /// Whether the font draws every character of `text` (line breaks aside) with a glyph of its
    /// own; the first one it lacks goes to `missing`.
    bool covers(const std::string& text, char32_t& missing);

private:
    /// render() without looking at the blocks rendered last.
    bool draw(const std::string& text, int pixelSize, int outlinePixels, Align align, Block& out);
    struct Impl;
    Font(std::string path, std::unique_ptr<Impl> impl);
    std::string m_path;
    std::unique_ptr<Impl> m;
};

}  // namespace bs
