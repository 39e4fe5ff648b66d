/*
 * Blends rows of 32-bit pixels in whole-number arithmetic, in groups as wide as the processor
 * allows and then one by one. The wide loops and the single-pixel code round alike, so a pixel's
 * result does not depend on which of them handled it. One index runs through the stages of a call,
 * each starting where the one before stopped. Untinted blending divides by 256 with a shift,
 * tinted blending by 255 exactly, so the two are not interchangeable.
 */
#include "platform/display/PixelBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace bs {

namespace {

// With alpha 128, a source channel of 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 =
// 149. The two early returns matter for the result: the sums would turn 100 under a clear pixel
// into 99, and an opaque 200 into 199. The sum stays below 256, so no channel carries into the
// next.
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

#if defined(__x86_64__) && defined(__GNUC__)
#define BS_BLEND_AVX2 1
// Eight pixels at a time where the processor has AVX2 (asked once), the same sums as below.
__attribute__((target("avx2"))) int overAvx2(const uint32_t* src, uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i invert = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero), solid = _mm256_cmpeq_epi32(a, full);
        const int clearMask = _mm256_movemask_epi8(clear), solidMask = _mm256_movemask_epi8(solid);
        // All 32 mask bits set means eight clear pixels: the destination is neither read nor
        // written.
        if (clearMask == -1)
            continue;
        if (solidMask == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // Spreads each alpha over its pixel's four 16-bit lanes: 0x00000080 becomes 0x00800080
        // here, and the unpacking below doubles that.
        const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
        // Setting all low bits in the alpha lane gives the source's alpha byte the weight 255. A
        // product is at most 255 * 255 = 65025, which fits an unsigned 16-bit lane.
        const __m256i sLo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), _mm256_or_si256(aLo, alphaLane));
        const __m256i sHi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), _mm256_or_si256(aHi, alphaLane));
        // For a value up to 255, flipping the low eight bits is the same as 255 - a: 128 becomes
        // 127.
        const __m256i dLo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_xor_si256(aLo, invert));
        const __m256i dHi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_xor_si256(aHi, invert));
        const __m256i lo = _mm256_add_epi16(_mm256_srli_epi16(sLo, 8), _mm256_srli_epi16(dLo, 8));
        const __m256i hi = _mm256_add_epi16(_mm256_srli_epi16(sHi, 8), _mm256_srli_epi16(dHi, 8));
        // Unpacking and packing work within each 128-bit half, so the pixels come back in order.
        __m256i out = _mm256_packus_epi16(lo, hi);
        // In a mixed group the opaque and clear pixels take their exact bytes back, since the
        // shifted sums would have lowered them slightly.
        out = _mm256_blendv_epi8(out, s, solid);
        out = _mm256_blendv_epi8(out, d, clear);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    return i;
}
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

// A row of 15 pixels with AVX2 goes as eight, then four, then three single ones. Neither row needs
// any alignment beyond that of its pixels, as the wide loads and stores are the unaligned kind.
void PixelBlend::over(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(BS_BLEND_AVX2)
    if (hasAvx2())
        i = overAvx2(src, dst, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();  // the rest after the wider rows, or all of it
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
        // SSE2 has no blend instruction, so the masks choose by hand: the source where solid, then
        // the old destination where clear.
        out = _mm_or_si128(_mm_andnot_si128(solid, out), _mm_and_si128(solid, s));
        out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i)
        dst[i] = blendOne(src[i], dst[i]);
}

// The tint comes first, and the tinted alpha then weighs both sides. A channel of 200 with tint
// 128 becomes 100; an opaque pixel with tint alpha 128 gets alpha 128, so the channel adds 50, and
// a destination of 100 adds 127 * 100 / 255 = 49, making 99.
void PixelBlend::overTinted(const uint32_t* src, uint32_t* dst, int n, uint32_t tint, bool dstAlpha) {
    const uint32_t tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255, ta = tint >> 24;
    // SDL leaves out the product of a channel whose tint is full (times 255 over 255 is the
    // channel again, so the rows below take every product).
    const bool colour = (tint & 0xFFFFFFu) != 0xFFFFFFu, alpha = ta != 255;
    int i = 0;
#if defined(__SSE2__)
    // Two pixels in the 16-bit lanes of each half; x / 255 is (x * 0x8081) >> 23 for every x
    // below 65536.
    const __m128i zero = _mm_setzero_si128();
    // The constant does not fit a signed short, hence the cast; the multiplication below reads the
    // lanes as unsigned. It keeps the upper 16 bits, and the shift by 7 completes the 23.
    const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
    const auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, by255), 7); };
    const __m128i tints = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i invert = _mm_set1_epi16(255);
    const __m128i keepAlpha = dstAlpha ? _mm_set1_epi16(-1) : colourLanes;
    const auto half = [&](__m128i s, __m128i d) {
        s = div255(_mm_mullo_epi16(s, tints));
        // Each pixel's tinted alpha in its four lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        // The alpha lane is multiplied by 255 and divided by it again, so the tinted alpha passes
        // through unchanged while the colours are weighted by it.
        s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane)));
        d = div255(_mm_mullo_epi16(d, _mm_xor_si128(a, invert)));
        // The weights add up to 255, so a lane never exceeds 255 and the packing has nothing to
        // clamp. The mask zeroes the alpha lane when the destination keeps none.
        return _mm_and_si128(_mm_add_epi16(s, d), keepAlpha);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255, a = s >> 24;
        if (colour) {
            r = r * tr / 255;
            g = g * tg / 255;
            b = b * tb / 255;
        }
        if (alpha)
            a = a * ta / 255;
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        // A clear pixel needs no shortcut here: keep is 255, and the exact division gives the
        // destination's colours back unchanged.
        const uint32_t keep = 255 - a;
        r += keep * ((d >> 16) & 255) / 255;
        g += keep * ((d >> 8) & 255) / 255;
        b += keep * (d & 255) / 255;
        const uint32_t outA = dstAlpha ? a + keep * (d >> 24) / 255 : 0;
        dst[i] = outA << 24 | r << 16 | g << 8 | b;
    }
}

// The rows must not overlap, as memcpy requires, and n must not be negative, since it is converted
// to an unsigned size.
void PixelBlend::copy(const uint32_t* src, uint32_t* dst, int n) {
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
}

}  // namespace bs
