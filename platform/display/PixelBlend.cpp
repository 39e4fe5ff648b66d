#include "platform/display/PixelBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bs {

namespace {

uint32_t blendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The alpha byte takes the source's at full weight, as SDL's blit does.
        const uint32_t sa = shift == 24 ? 255 : a;
        const uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        out |= (((sc * sa) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

}  // namespace

void PixelBlend::over(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i invert = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, full);
        const int clearMask = _mm_movemask_epi8(clear), solidMask = _mm_movemask_epi8(solid);
        if (clearMask == 0xFFFF)
            continue;
        if (solidMask == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Each pixel's alpha in its four 16-bit lanes.
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
        const __m128i sLo = _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_or_si128(aLo, alphaLane));
        const __m128i sHi = _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), _mm_or_si128(aHi, alphaLane));
        const __m128i dLo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(aLo, invert));
        const __m128i dHi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(aHi, invert));
        const __m128i lo = _mm_add_epi16(_mm_srli_epi16(sLo, 8), _mm_srli_epi16(dLo, 8));
        const __m128i hi = _mm_add_epi16(_mm_srli_epi16(sHi, 8), _mm_srli_epi16(dHi, 8));
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_andnot_si128(solid, out), _mm_and_si128(solid, s));
        out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i)
        dst[i] = blendOne(src[i], dst[i]);
}

void PixelBlend::copy(const uint32_t* src, uint32_t* dst, int n) {
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
}

}  // namespace bs
