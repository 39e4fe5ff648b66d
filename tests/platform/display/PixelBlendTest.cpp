#include "platform/display/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace bs {
namespace {

/// Every pixel SDL blitted into `dst` equals the one the window's own code laid into `mine`.
void expectSamePixels(const SDL_Surface* dst, const std::vector<uint32_t>& mine) {
    int differ = 0;
    for (int y = 0; y < dst->h; ++y)
        for (int x = 0; x < dst->w; ++x)
            differ += static_cast<const uint32_t*>(dst->pixels)[y * dst->pitch / 4 + x] !=
                      mine[static_cast<size_t>(y) * dst->w + x];
    EXPECT_EQ(differ, 0);
}

/// Random pixels into a source and a window-format target, and a copy of the target for the
/// window's own code; `alpha(x, y, g)` gives each source pixel's alpha.
struct Surfaces {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    std::vector<uint32_t> mine;
    ~Surfaces() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
};
template <class Alpha>
void fill(Surfaces& f, Uint32 format, int width, int height, std::mt19937& g, Alpha alpha) {
    f.src = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    f.dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    ASSERT_TRUE(f.src && f.dst);
    f.mine.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* s = static_cast<uint32_t*>(f.src->pixels) + y * f.src->pitch / 4 + x;
            auto* d = static_cast<uint32_t*>(f.dst->pixels) + y * f.dst->pitch / 4 + x;
            const uint32_t a = alpha(x, y, g);
            *s = (a << 24) | (g() & 0xFFFFFFu);
            *d = g();
            f.mine[static_cast<size_t>(y) * width + x] = *d;
        }
}

// The window's own drawing must give the bytes SDL's blit gives: every alpha over random
// pixels, into both window formats, at row lengths that leave a remainder after groups of four.
TEST(PixelBlend, LaysPixelsOverExactlyAsSdlBlitsThem) {
    std::mt19937 g(11);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (int width : {1, 3, 4, 7, 256}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + std::to_string(width) + " wide");
            const int height = 256;
            Surfaces f;
            // Rows of one alpha each (all 256), and runs of clear and solid pixels.
            fill(f, format, width, height, g, [](int x, int y, std::mt19937& r) {
                return (x / 5) % 3 == 0 ? static_cast<uint32_t>(y) : (r() & 1) * 255u;
            });
            if (HasFatalFailure()) return;
            SDL_Surface *src = f.src, *dst = f.dst;
            std::vector<uint32_t>& mine = f.mine;
            for (int y = 0; y < height; ++y)
                PixelBlend::over(static_cast<const uint32_t*>(src->pixels) + y * src->pitch / 4,
                                 mine.data() + static_cast<size_t>(y) * width, width);
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
            expectSamePixels(dst, mine);
        }
}

// The same with SDL's colour and alpha modulation: a grey tint, a colour, a fade, both.
TEST(PixelBlend, LaysTintedPixelsOverExactlyAsSdlBlitsThem) {
    std::mt19937 g(12);
    const SDL_Color tints[] = {{235, 235, 235, 255}, {31, 74, 23, 255}, {255, 255, 255, 241}, {90, 10, 58, 163},
                               {255, 255, 255, 0}, {0, 0, 0, 255}};
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (const SDL_Color& t : tints) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", tint " + std::to_string(t.r) + " " +
                         std::to_string(t.g) + " " + std::to_string(t.b) + " " + std::to_string(t.a));
            const int width = 7, height = 256 * 8;
            Surfaces f;
            fill(f, format, width, height, g, [](int x, int y, std::mt19937& r) {
                return x < 4 ? static_cast<uint32_t>(y % 256) : (r() & 1) * 255u;
            });
            if (HasFatalFailure()) return;
            SDL_Surface *src = f.src, *dst = f.dst;
            std::vector<uint32_t>& mine = f.mine;
            const uint32_t tint = static_cast<uint32_t>(t.a) << 24 | static_cast<uint32_t>(t.r) << 16 |
                                  static_cast<uint32_t>(t.g) << 8 | t.b;
            for (int y = 0; y < height; ++y)
                PixelBlend::overTinted(static_cast<const uint32_t*>(src->pixels) + y * src->pitch / 4,
                                       mine.data() + static_cast<size_t>(y) * width, width, tint,
                                       format == SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
            SDL_SetSurfaceAlphaMod(src, t.a);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
            expectSamePixels(dst, mine);
        }
}

}  // namespace
}  // namespace bs
