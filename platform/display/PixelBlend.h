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
    /// Copies `n` pixels.
    static void copy(const uint32_t* src, uint32_t* dst, int n);
};

}  // namespace bs
