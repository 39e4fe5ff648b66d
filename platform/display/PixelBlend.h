#pragma once
/// Pixel rows drawn straight into a 32-bit surface, for the window drawn in software: a
/// picture with straight alpha laid over what is there, or an opaque one copied. The blend
/// gives the very bytes SDL's own blit gives for these formats (each channel
/// `(s * a >> 8) + (d * (255 - a) >> 8)`, a fully clear pixel left alone, a fully opaque one
/// copied), four pixels at a time where the processor allows.
#include <cstdint>

namespace bs {

class PixelBlend {
public:
    /// Lays `n` pixels of `src` (alpha in the top byte) over `dst` (the same channel order).
    static void over(const uint32_t* src, uint32_t* dst, int n);
    /// Lays `n` pixels of `src` over `dst` tinted by `tint` (a pixel of the same channel
    /// order: each channel, alpha too, times the tint's over 255), as SDL blits a surface with
    /// a colour or alpha modulation: each channel `s' + (255 - a') * d / 255` with `s'` the
    /// tinted channel times the tinted alpha `a'` over 255. The alpha byte gets the same sum
    /// where `dst` keeps alpha (`dstAlpha`), else 0.
    static void overTinted(const uint32_t* src, uint32_t* dst, int n, uint32_t tint, bool dstAlpha);
    /// Copies `n` pixels.
    static void copy(const uint32_t* src, uint32_t* dst, int n);
};

}  // namespace bs
