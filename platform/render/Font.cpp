/*
 * Finds a font file for each weight, opens it once, and turns text into white glyph images with an
 * optional separate outline image. Text goes through render(), which answers from a short list of
 * recent blocks or hands over to draw(), and draw() lays out the lines and copies each rendered
 * surface into the block. Drawing and measuring share one open SDL_ttf font, so its current size
 * is state that both must keep in step.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <system_error>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"

namespace bs {

namespace {
constexpr int kMaxPixelSize = 512;

// Gives one line more than there are newlines: "a\n" yields "a" and an empty line, and empty text
// yields one empty line. A carriage return at a line's end is dropped, so Windows line ends leave
// no stray glyph.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Copies a rendered surface's coverage into `dst` at (x, y) as white glyphs: SDL_ttf gives white
// glyphs whose coverage is alpha. Its own ARGB8888 rows are read as they are; another format
// is converted first.
void blitSurface(SDL_Surface* s, Image& dst, int x, int y) {
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    // Clips to both images: with x = -3 the first three source columns are skipped, and with x = 8
    // in an image 10 wide only two columns are copied.
    const int col0 = std::max(0, -x), col1 = std::min(argb->w, dst.width - x);
    for (int row = std::max(0, -y); row < argb->h && y + row < dst.height; ++row) {
        // The pitch is in bytes and may exceed the row's pixels, so the row offset is added before
        // the cast to 32-bit pixels.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(row) * argb->pitch);
        uint8_t* d = &dst.pixels[static_cast<size_t>(y + row) * dst.width * 4];
        for (int col = col0; col < col1; ++col) {
            const auto a = static_cast<uint8_t>(src[col] >> 24);
            uint8_t* p = d + static_cast<size_t>(x + col) * 4;
            // Glyph boxes of neighbouring lines may overlap: keep the stronger coverage.
            if (a > p[3]) {
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
        }
    }
    SDL_UnlockSurface(argb);
    // Only the converted copy is freed here; the surface passed in stays the caller's.
    if (argb != s) SDL_FreeSurface(argb);
}
}  // namespace

struct Font::Impl {
    TTF_Font* font = nullptr;
    bool synthBold = false;
    // The pixel size the open font is set to now. It must change with every successful
    // TTF_SetFontSize, or later text comes out at the wrong size.
    int size = 0;
    /// The last blocks rendered: a text tinted on its second frame, or one growing back and
    /// forth through the same sizes, is drawn again from them instead of by FreeType.
    struct Recent {
        std::string text;
        int pixelSize = 0, outlinePixels = 0;
        Align align = Left;
        Block block;
    };
    static constexpr size_t kRecent = 8;
    std::vector<Recent> recent;
    // Slot to overwrite next once the list is full. Entries leave in the order they were stored;
    // being found again does not keep one longer.
    size_t nextRecent = 0;
    ~Impl() {
        if (font) TTF_CloseFont(font);
    }
};

Font::Font(std::string path, std::unique_ptr<Impl> impl) : m_path(std::move(path)), m(std::move(impl)) {}
Font::~Font() = default;

std::string Font::find(bool bold) {
#ifdef __EMSCRIPTEN__
    // The browser has no fontconfig: the page packs the fonts beside the levels.
    std::error_code ec;
    std::string f = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
    // The error_code overload makes a missing or unreadable file count as not found instead of
    // throwing.
    return std::filesystem::is_regular_file(f, ec) ? f : std::string{};
#else
    // A private configuration, released afterwards: fontconfig's global one is never freed.
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg) return {};
    std::string found;
    if (FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"))) {
        FcPatternAddString(pat, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
        // Both substitutions have to run on the pattern before matching. The match is the closest
        // font installed, so it may be another family than the one asked for.
        FcConfigSubstitute(cfg, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(cfg, pat, &res)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                std::error_code ec;
                // The string belongs to the matched pattern, so it is copied before that pattern
                // is destroyed.
                std::string f = reinterpret_cast<const char*>(file);
                if (std::filesystem::is_regular_file(f, ec)) found = f;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(cfg);
    return found;
#endif
}

Font* Font::get(bool bold) {
    // Kept until exit on purpose: closing fonts from static destructors races SDL_ttf's own teardown.
    static Font* fonts[2] = {nullptr, nullptr};
    static bool tried[2] = {false, false};
    static bool reported = false;
    int i = bold ? 1 : 0;
    if (tried[i]) return fonts[i];
    // Set before the attempt, so a failure is remembered too: later calls return nullptr without
    // searching again.
    tried[i] = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        // The flag is shared by both weights, so a missing font is logged once and not once per
        // weight.
        if (!reported) Log::error(std::string("text: cannot start SDL2_ttf (") + SDL_GetError() + "); text is not drawn");
        reported = true;
        return nullptr;
    }
    auto open = [](const std::string& path) -> TTF_Font* { return path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 28); };
    std::string path = find(bold);
    auto impl = std::make_unique<Impl>();
    impl->font = open(path);
    if (!impl->font && bold) {
        // No bold face: draw the regular one emboldened.
        path = find(false);
        impl->font = open(path);
        impl->synthBold = impl->font != nullptr;
    }
    if (!impl->font) {
        if (!reported)
            Log::error("text: no TrueType font found through fontconfig (install fonts-dejavu-core); text is not drawn");
        reported = true;
        return nullptr;
    }
    TTF_SetFontHinting(impl->font, TTF_HINTING_LIGHT);
    if (impl->synthBold) TTF_SetFontStyle(impl->font, TTF_STYLE_BOLD);
    // Must equal the size passed to TTF_OpenFont above, because draw() and measure() skip setting
    // a size that is already recorded.
    impl->size = 28;
    fonts[i] = new Font(path, std::move(impl));
    return fonts[i];
}

bool Font::render(const std::string& text, int pixelSize, int outlinePixels, Align align, Block& out) {
    out = Block{};
    if (text.empty() || pixelSize < 1 || pixelSize > kMaxPixelSize) return false;
    // Clamped before the lookup, so requests that draw the same picture share an entry: at pixel
    // size 20, outlines of 50 and 20 are both stored as 20.
    outlinePixels = std::clamp(outlinePixels, 0, pixelSize);
    for (const Impl::Recent& r : m->recent)
        if (r.pixelSize == pixelSize && r.outlinePixels == outlinePixels && r.align == align && r.text == text) {
            out = r.block;
            return true;
        }
    if (!draw(text, pixelSize, outlinePixels, align, out)) return false;
    Impl::Recent r{text, pixelSize, outlinePixels, align, out};
    if (m->recent.size() < Impl::kRecent) {
        m->recent.push_back(std::move(r));
    } else {
        // With eight blocks stored, the ninth replaces slot 0, the tenth slot 1, and after slot 7
        // it starts over.
        m->recent[m->nextRecent] = std::move(r);
        m->nextRecent = (m->nextRecent + 1) % Impl::kRecent;
    }
    return true;
}

bool Font::draw(const std::string& text, int pixelSize, int outlinePixels, Align align, Block& out) {
    TTF_Font* f = m->font;
    if (m->size != pixelSize) {
        if (TTF_SetFontSize(f, pixelSize) != 0) return false;
        m->size = pixelSize;
    }
    std::vector<std::string> lines = splitLines(text);
    const int skip = std::max(1, TTF_FontLineSkip(f));
    std::vector<int> widths;
    int maxW = 0;
    for (auto& l : lines) {
        int w = 0, h = 0;
        // An empty or unmeasurable line gets width 0: it is not drawn below, but still takes up
        // its height in the block.
        if (l.empty() || TTF_SizeUTF8(f, l.c_str(), &w, &h) != 0) w = 0;
        widths.push_back(w);
        maxW = std::max(maxW, w);
    }
    if (maxW == 0) return false;
    const int pad = outlinePixels;
    const int width = maxW + 2 * pad;
    const int height = skip * static_cast<int>(lines.size()) + 2 * pad;
    // White where transparent too, so filtering the texture never pulls in a dark edge.
    const Color clearWhite{1, 1, 1, 0};
    out.fill = Image(width, height, clearWhite);
    if (pad > 0) out.outline = Image(width, height, clearWhite);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (widths[i] == 0) continue;
        // In that block the 50-wide line starts at x = 2 when aligned left, 17 when centred and 32
        // when aligned right.
        int x = pad + (align == Left ? 0 : align == Center ? (maxW - widths[i]) / 2 : maxW - widths[i]);
        int y = pad + skip * static_cast<int>(i);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white)) {
            blitSurface(s, out.fill, x, y);
            SDL_FreeSurface(s);
        }
        if (pad > 0) {
            TTF_SetFontOutline(f, pad);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white)) {
                // Outlined glyphs grow by the outline on every side.
                blitSurface(s, out.outline, x - pad, y - pad);
                SDL_FreeSurface(s);
            }
            // The outline is a setting of the shared font, so it goes back to 0 before the next
            // line's fill is rendered or any text is measured.
            TTF_SetFontOutline(f, 0);
        }
    }
    return true;
}

// Uses the same line splitting and line skip as draw(), so the two agree on layout. Unlike
// render(), empty text succeeds, with width 0 and a real line height; on failure both results are
// 0.
bool Font::measure(const std::string& text, int pixelSize, int& width, int& lineHeight) {
    width = lineHeight = 0;
    if (pixelSize < 1 || pixelSize > kMaxPixelSize)
        return false;
    TTF_Font* f = m->font;
    if (m->size != pixelSize) {
        if (TTF_SetFontSize(f, pixelSize) != 0)
            return false;
        m->size = pixelSize;
    }
    lineHeight = std::max(1, TTF_FontLineSkip(f));
    for (const std::string& l : splitLines(text)) {
        int w = 0, h = 0;
        if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0)
            width = std::max(width, w);
    }
    return true;
}

bool Font::covers(const std::string& text, char32_t& missing) {
    for (size_t i = 0; i < text.size();) {
        // One UTF-8 sequence; a broken one counts as missing.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the sequence length: 0xE2 >> 4 is 14, so three bytes. A
        // stray continuation byte matches no case and gives 0.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > text.size()) {
            missing = 0xFFFD;
            return false;
        }
        // The mask keeps the lead byte's payload bits, and each following byte adds six more. For
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(n);
        if (cp == '\n' || cp == '\r')
            continue;
        if (!TTF_GlyphIsProvided32(m->font, static_cast<Uint32>(cp))) {
            missing = cp;
            return false;
        }
    }
    // Empty text also ends here, and `missing` is left untouched on success.
    return true;
}

}  // namespace bs
