/*
 * Draws antialiased shapes into an RGBA byte buffer with straight alpha and applies blurs,
 * shadows, outlines, masks and copies to it. Each shape works out a pixel box and a coverage
 * function, and paintCoverage clips the box, picks the paint's colour and hands it to blendPixel.
 * Shapes are measured at pixel centres, hence the + 0.5 on coordinates. Colours are premultiplied
 * while they are averaged or interpolated and divided back before being stored. Shadow and outline
 * build a separate alpha buffer first, then placeBeneath puts it under the untouched pixels.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace bs {

namespace {

constexpr int kMaxSide = 16384;
// 2^24 pixels make a buffer of 64 MiB at four bytes each. Both limits apply: 16384x1024 just fits,
// while 16384x1025 is refused although neither side is too long.
constexpr int64_t kMaxPixels = int64_t{1} << 24;
// Less than this rounds to alpha byte 0 on an empty pixel: 255 / 512 + 0.5 is just under 1. Such
// pixels are skipped early.
constexpr float kMinCoverage = 1.0f / 512.0f;
// Sub-scanlines per pixel row for polygons; horizontal coverage is exact per sub-scanline.
constexpr int kPolygonSubRows = 16;

template <class... T>
bool allFinite(T... v) {
    return (std::isfinite(static_cast<float>(v)) && ...);
}

bool finitePoint(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Pixel bounds of far-away shapes are clamped before the cast so they cannot overflow.
inline int floorPx(float v) { return static_cast<int>(std::floor(std::clamp(v, -1e8f, 1e8f))); }
inline int ceilPx(float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e8f, 1e8f))); }

// Signed distance to a shape maps to pixel coverage with a one-pixel soft edge.
inline float coverageOf(float signedDistance) { return clamp01(0.5f - signedDistance); }

// NaN lands on 0 rather than in an undefined cast.
inline uint8_t toByte(float v, float roundOffset) {
    // With roundOffset 0.5 the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 and is
    // stored as 128. Values outside 0 to 1 saturate instead of wrapping round.
    float s = v * 255.0f + roundOffset;
    return s > 0 ? (s < 255 ? static_cast<uint8_t>(s) : 255) : 0;
}

// 4x4 ordered dither: gradients over tall skies band visibly when rounded straight.
inline float ditherAt(int x, int y) {
    static constexpr uint8_t kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f;
}

Color premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

Color unpremultiplied(Color c) {
    // Dividing by an alpha this small would blow up rounding errors, and the colour cannot be seen
    // anyway.
    if (c.a <= 1e-6f) return Color::clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

// Projects p onto the line and clamps to the ends, which gives strokes round caps. From (0, 0) to
// (10, 0) with p = (13, 4), t is 1.3, clamped to 1, and the distance to the end point is 5. A
// segment of no length acts as a point, so it strokes as a dot.
float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 1e-12f ? clamp01(Vector2::dot(ap, ab) / len2) : 0.0f;
    return (ap - ab * t).magnitude();
}

// Zero-padded running box sums over interleaved float channels, rows then columns. The
// column pass walks whole rows and keeps the rows it still has to subtract in a small ring,
// so tall images stay in cache.
template <int channels>
void blurChannels(std::vector<float>& data, int w, int h, int radius, int passes) {
    if (radius <= 0 || w <= 0 || h <= 0) return;
    // The divisor is the full window even at the borders, so whatever lies outside counts as zero
    // and the edges fade. Radius 2 divides by 5.
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    const size_t stride = static_cast<size_t>(w) * channels;
    // Rows are copied into a zero-padded line so the running sum needs no edge tests.
    std::vector<float> line((static_cast<size_t>(w) + 2 * radius + 1) * channels, 0.0f), sums(stride);
    // Rows still to be subtracted; a radius taller than the image never subtracts any.
    const int ringRows = std::min(radius, h) + 1;
    std::vector<float> ring(stride * ringRows);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            float* row = data.data() + y * stride;
            // The row is overwritten in place below, so both ends of the window read from this
            // copy. It lies behind radius zeros and is followed by radius + 1 more; the last step
            // reads element w + 2 * radius, the final one of the line.
            std::copy(row, row + stride, line.begin() + static_cast<size_t>(radius) * channels);
            float sum[channels] = {};
            for (int i = 0; i < 2 * radius + 1; ++i)
                for (int c = 0; c < channels; ++c) sum[c] += line[i * channels + c];
            const float* enter = line.data() + static_cast<size_t>(2 * radius + 1) * channels;
            const float* leave = line.data();
            for (int i = 0; i < w; ++i) {
                for (int c = 0; c < channels; ++c) {
                    row[i * channels + c] = sum[c] * norm;
                    // The sum for pixel i is stored first, then the window moves one pixel to the
                    // right for the next.
                    sum[c] += enter[i * channels + c] - leave[i * channels + c];
                }
            }
        }
        std::fill(sums.begin(), sums.end(), 0.0f);
        // The first window covers rows 0 to radius; the rows above the image would add only zeros.
        for (int k = 0; k <= std::min(radius, h - 1); ++k) {
            const float* row = data.data() + k * stride;
            for (size_t x = 0; x < stride; ++x) sums[x] += row[x];
        }
        for (int y = 0; y < h; ++y) {
            float* row = data.data() + y * stride;
            float* saved = ring.data() + (y % ringRows) * stride;
            // Row y must be saved before it is overwritten, because its original values are
            // subtracted later. With radius 2 the ring has 3 rows: at y = 5 it holds rows 3, 4 and
            // 5, row 3 is dropped and row 8 is added. Rows ahead of y are still unblurred in data,
            // so they can be read directly.
            std::copy(row, row + stride, saved);
            for (size_t x = 0; x < stride; ++x) row[x] = sums[x] * norm;
            int add = y + radius + 1, drop = y - radius;
            if (add < h) {
                const float* next = data.data() + add * stride;
                for (size_t x = 0; x < stride; ++x) sums[x] += next[x];
            }
            if (drop >= 0) {
                const float* old = ring.data() + (drop % ringRows) * stride;
                for (size_t x = 0; x < stride; ++x) sums[x] -= old[x];
            }
        }
    }
}

// Pixel box [x0, x1) x [y0, y1) around everything not fully transparent, grown by `pad`
// and clipped to the image; empty when the image is blank. Blurs only touch this box:
// skies and panels are mostly empty layers.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Box contentBox(const Image& img, int pad) {
    // Starts inside out, so the first row with content sets all four sides and a blank image stays
    // empty.
    Box b{img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = img.pixels.data() + static_cast<size_t>(y) * img.width * 4;
        int first = -1, lastX = -1;
        for (int x = 0; x < img.width; ++x)
            if (row[x * 4 + 3]) {
                if (first < 0) first = x;
                lastX = x;
            }
        if (first < 0) continue;
        b.x0 = std::min(b.x0, first), b.x1 = std::max(b.x1, lastX + 1);
        b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y + 1);
    }
    if (b.empty()) return {};
    return {std::max(0, b.x0 - pad), std::max(0, b.y0 - pad), std::min(img.width, b.x1 + pad),
            std::min(img.height, b.y1 + pad)};
}

}  // namespace

// ---- Paint ----------------------------------------------------------------------------

Image::Paint Image::Paint::solid(Color c) { return Paint(c); }

Image::Paint Image::Paint::linear(Vector2 from, Vector2 to, std::initializer_list<Color> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.start = from;
    p.end = to;
    p.count = 0;
    for (Color c : stops)
        if (p.count < kMaxColors) p.colors[p.count++] = c;
    // Keeps count at 1 or more, so colors[0] can be read without a check. Stops beyond kMaxColors
    // were ignored just above.
    if (p.count == 0) p.colors[p.count++] = Color::clear();
    return p;
}

Image::Paint Image::Paint::radial(Vector2 centre, float radius, std::initializer_list<Color> stops) {
    // Borrows linear for its handling of the stops; start becomes the centre, and end is the same
    // point, because only the radius gives a radial paint its extent.
    Paint p = linear(centre, centre, stops);
    p.kind = Kind::Radial;
    p.radius = radius;
    return p;
}

Color Image::Paint::at(Vector2 p) const {
    if (kind == Kind::Solid || count <= 1) return colors[0];
    float t = 0;
    if (kind == Kind::Linear) {
        Vector2 d = end - start;
        float len2 = d.sqrMagnitude();
        t = len2 > 1e-12f ? Vector2::dot(p - start, d) / len2 : 0.0f;
    } else {
        // A radius close to zero puts every point at or beyond the rim, so the last stop is used.
        t = radius > 1e-6f ? (p - start).magnitude() / radius : 1.0f;
    }
    t = std::isfinite(t) ? clamp01(t) * static_cast<float>(count - 1) : 0.0f;
    // With three stops, t = 0.75 becomes 1.5, which is halfway from stop 1 to stop 2. At t = 1 the
    // value is 2, and the limit of count - 2 gives i = 1 with f = 1, so i + 1 stays within the
    // stops.
    int i = std::min(static_cast<int>(t), count - 2);
    float f = t - static_cast<float>(i);
    // Mixing premultiplied keeps the hue when fading out: halfway from opaque red to transparent
    // black is (0.5, 0, 0, 0.5), which divides back to full red at half alpha and not to dark red.
    Color a = premultiplied(colors[i]), b = premultiplied(colors[i + 1]);
    return unpremultiplied({a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                            a.a + (b.a - a.a) * f});
}

// ---- Buffer ---------------------------------------------------------------------------

Image::Image(int w, int h, Color fillColor) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t{w} * h > kMaxPixels) {
        // A 0x0 image is a normal way to ask for an empty one, so it gives no warning.
        if (w != 0 || h != 0)
            Log::warning("Image: size " + std::to_string(w) + "x" + std::to_string(h) +
                         " is out of range, using an empty image");
        return;
    }
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    // The colour channels are tested as well as alpha, so a transparent white is really stored.
    // Font::render depends on this for its clear background.
    if (fillColor.a > 0 || fillColor.r > 0 || fillColor.g > 0 || fillColor.b > 0) clear(fillColor);
}

Color Image::pixel(int x, int y) const {
    // Pixels let go (PixelStore) read as clear rather than out of bounds.
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return Color::clear();
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = toByte(clamp01(c.r), 0.5f);
    p[1] = toByte(clamp01(c.g), 0.5f);
    p[2] = toByte(clamp01(c.b), 0.5f);
    p[3] = toByte(clamp01(c.a), 0.5f);
}

void Image::clear(Color c) {
    if (empty()) return;
    uint8_t v[4] = {toByte(clamp01(c.r), 0.5f), toByte(clamp01(c.g), 0.5f),
                    toByte(clamp01(c.b), 0.5f), toByte(clamp01(c.a), 0.5f)};
    // With four equal bytes, as for opaque white, the buffer can be filled bytewise in one go.
    if (v[0] == v[1] && v[1] == v[2] && v[2] == v[3]) {
        std::fill(pixels.begin(), pixels.end(), v[0]);
        return;
    }
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(v, v + 4, &pixels[i]);
}

// Source-over blending with straight alpha. The position is not checked here: paintCoverage, blit
// and blitScaled clip to the image before calling.
void Image::blendPixel(int x, int y, Color c) {
    static const auto kUnit = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    if (!(c.a > 0)) return;  // also skips NaN
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    float sa = std::min(c.a, 1.0f);
    // An empty pixel takes the source as it is, because the colour stored under alpha 0 must not
    // leak into the result.
    if (sa >= 0.999f || p[3] == 0) {
        p[0] = toByte(c.r, 0.5f);
        p[1] = toByte(c.g, 0.5f);
        p[2] = toByte(c.b, 0.5f);
        p[3] = toByte(sa, 0.5f);
        return;
    }
    if (p[3] == 255) {
        // Over an opaque pixel the result stays opaque: no division needed.
        float keepOpaque = 1.0f - sa;
        p[0] = toByte(c.r * sa + kUnit[p[0]] * keepOpaque, 0.5f);
        p[1] = toByte(c.g * sa + kUnit[p[1]] * keepOpaque, 0.5f);
        p[2] = toByte(c.b * sa + kUnit[p[2]] * keepOpaque, 0.5f);
        return;
    }
    // What still shows of the old pixel. With both alphas about one half, keep is 0.25 and the new
    // alpha 0.75, so the colour is two thirds source and one third old; dividing by oa makes it
    // straight again.
    float keep = kUnit[p[3]] * (1.0f - sa);
    float oa = sa + keep;
    float inv = 1.0f / oa;
    p[0] = toByte((c.r * sa + kUnit[p[0]] * keep) * inv, 0.5f);
    p[1] = toByte((c.g * sa + kUnit[p[1]] * keep) * inv, 0.5f);
    p[2] = toByte((c.b * sa + kUnit[p[2]] * keep) * inv, 0.5f);
    p[3] = toByte(oa, 0.5f);
}

// The shapes share this loop. coverage(x, y) is called only for pixels inside both the given box
// and the image, so a caller may index its own buffer without checks as long as that buffer spans
// the clipped box. The result scales the paint's alpha and is capped at 1.
template <class Coverage>
void Image::paintCoverage(int x0, int y0, int x1, int y1, const Paint& paint, Coverage&& coverage) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    if (x0 >= x1 || y0 >= y1) return;
    // A gradient with broken geometry falls back to its first colour.
    bool solid = paint.kind == Paint::Kind::Solid || paint.count <= 1 ||
                 !allFinite(paint.start.x, paint.start.y, paint.end.x, paint.end.y, paint.radius);
    // Gradients are looked up in a table about one entry per pixel of their extent.
    std::vector<Color> table;
    float dx = 0, dy = 0, invRadius = 0;
    if (!solid) {
        float extent = paint.kind == Paint::Kind::Linear ? (paint.end - paint.start).magnitude() : paint.radius;
        // A gradient 10 pixels long gets 12 entries. At least 2 are needed for the division by n -
        // 1, and the upper limit bounds the table for huge gradients.
        int n = std::clamp(static_cast<int>(std::isfinite(extent) ? extent : 0) + 2, 2, 1024);
        table.resize(n);
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // The probe point is placed so that Paint::at arrives at t again; for a radial paint
            // that is a walk from the centre along x.
            Vector2 probe = paint.kind == Paint::Kind::Linear ? paint.start + (paint.end - paint.start) * t
                                                              : paint.start + Vector2{paint.radius * t, 0};
            table[i] = paint.at(probe);
        }
        Vector2 d = paint.end - paint.start;
        float len2 = d.sqrMagnitude();
        // Dividing by the squared length here turns the projection into two multiplications per
        // pixel. From (0, 0) to (10, 0) dx is 0.1, so pixel 4 with its centre at 4.5 gives t =
        // 0.45 and picks entry 5 of 12. Without a direction both stay 0 and the first colour is
        // used, as in Paint::at.
        if (len2 > 1e-12f) dx = d.x / len2, dy = d.y / len2;
        invRadius = paint.radius > 1e-6f ? 1.0f / paint.radius : 0.0f;
    }
    const bool radial = paint.kind == Paint::Kind::Radial;
    const float last = static_cast<float>(table.size()) - 1;
    Color base = paint.colors[0];
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float cov = coverage(x, y);
            if (cov < kMinCoverage) continue;
            Color c = base;
            if (!solid) {
                float px = x + 0.5f - paint.start.x, py = y + 0.5f - paint.start.y;
                float t = radial ? (invRadius > 0 ? std::sqrt(px * px + py * py) * invRadius : 1.0f) : px * dx + py * dy;
                c = table[std::isfinite(t) ? static_cast<size_t>(clamp01(t) * last + 0.5f) : 0];
                // Dither only gradients: shift the colour by under one step per channel.
                float d = (ditherAt(x, y) - 0.5f) / 255.0f;
                c.r = clamp01(c.r + d);
                c.g = clamp01(c.g + d);
                c.b = clamp01(c.b + d);
            }
            c.a *= std::min(cov, 1.0f);
            blendPixel(x, y, c);
        }
    }
}

void Image::fill(const Paint& paint) {
    paintCoverage(0, 0, width, height, paint, [](int, int) { return 1.0f; });
}

// ---- Shapes by signed distance --------------------------------------------------------

void Image::fillCircle(Vector2 c, float r, const Paint& paint) {
    if (!allFinite(c.x, c.y, r) || r <= 0) return;
    // The box is one pixel larger than the circle to hold the soft edge. With r = 10, a pixel
    // centre 10.25 away has distance 0.25 and coverage 0.25.
    paintCoverage(floorPx(c.x - r - 1), floorPx(c.y - r - 1),
                  ceilPx(c.x + r + 1), ceilPx(c.y + r + 1), paint,
                  [&](int x, int y) {
                      float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
                      return coverageOf(std::sqrt(dx * dx + dy * dy) - r);
                  });
}

void Image::fillEllipse(Vector2 c, Vector2 radii, const Paint& paint, float degrees) {
    if (!allFinite(c.x, c.y, radii.x, radii.y, degrees) || radii.x <= 0 || radii.y <= 0) return;
    float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    // The longer radius is used in both directions, so the box holds the ellipse at any angle.
    float reach = std::max(radii.x, radii.y) + 1;
    float minR = std::min(radii.x, radii.y);
    paintCoverage(floorPx(c.x - reach), floorPx(c.y - reach),
                  ceilPx(c.x + reach), ceilPx(c.y + reach), paint,
                  [&](int x, int y) {
                      float px = x + 0.5f - c.x, py = y + 0.5f - c.y;
                      // Turns the offset back by the angle, so the rest can treat the ellipse as
                      // lying along the axes.
                      float qx = px * cs + py * sn, qy = -px * sn + py * cs;
                      // Distance estimate k0 (k0 - 1) / k1: exact on the axes, close elsewhere.
                      float k0 = std::sqrt((qx * qx) / (radii.x * radii.x) + (qy * qy) / (radii.y * radii.y));
                      float k1 = std::sqrt((qx * qx) / (radii.x * radii.x * radii.x * radii.x) +
                                           (qy * qy) / (radii.y * radii.y * radii.y * radii.y));
                      // With radii (20, 10) and q = (22, 0), k0 is 1.1 and k1 is 0.055, giving a
                      // distance of 2. At the centre k1 is 0, so the depth there is given directly
                      // as the shorter radius.
                      float d = k1 > 1e-9f ? k0 * (k0 - 1.0f) / k1 : -minR;
                      return coverageOf(d);
                  });
}

void Image::ring(Vector2 c, float r, float thickness, const Paint& paint) {
    if (!allFinite(c.x, c.y, r, thickness) || r <= 0 || thickness <= 0) return;
    float outer = r + thickness * 0.5f + 1;
    paintCoverage(floorPx(c.x - outer), floorPx(c.y - outer),
                  ceilPx(c.x + outer), ceilPx(c.y + outer), paint,
                  [&](int x, int y) {
                      float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
                      // The band lies evenly on both sides of r: radius 10 and thickness 4 cover
                      // distances 8 to 12.
                      return coverageOf(std::fabs(std::sqrt(dx * dx + dy * dy) - r) - thickness * 0.5f);
                  });
}

namespace {
// Folds the point into one quadrant and measures to the rectangle shrunk by r, then takes r off
// again, which rounds the corners. With half size (10, 5), r = 2 and an offset of (12, 0), qx is 4
// and qy is -3, so the distance is 4 - 2 = 2. Inside the shrunk rectangle the min term supplies
// the negative depth.
float roundedRectDistance(Vector2 p, Vector2 centre, Vector2 half, float r) {
    float qx = std::fabs(p.x - centre.x) - half.x + r;
    float qy = std::fabs(p.y - centre.y) - half.y + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

void Image::fillRoundedRect(Vector2 tl, Vector2 size, float cornerRadius, const Paint& paint) {
    // A negative thickness is the signal for a filled shape, so fill and stroke share their
    // geometry.
    strokeRoundedRect(tl, size, cornerRadius, -1, paint);
}

void Image::strokeRoundedRect(Vector2 tl, Vector2 size, float cornerRadius, float thickness,
                              const Paint& paint) {
    if (!allFinite(tl.x, tl.y, size.x, size.y, cornerRadius, thickness) || size.x <= 0 || size.y <= 0)
        return;
    Vector2 half = size * 0.5f, centre = tl + half;
    // A radius over half the shorter side is cut down to it, so a large value gives fully rounded
    // ends.
    float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    bool filled = thickness < 0;
    if (!filled && thickness == 0) return;
    paintCoverage(floorPx(tl.x - 1), floorPx(tl.y - 1),
                  ceilPx(tl.x + size.x + 1), ceilPx(tl.y + size.y + 1),
                  paint, [&](int x, int y) {
                      float d = roundedRectDistance({x + 0.5f, y + 0.5f}, centre, half, r);
                      // Keeps the band of distances from -thickness to 0, so the stroke lies
                      // wholly inside the rectangle and does not straddle its edge as ring does.
                      // With thickness 4, d = -2 is the middle of the band and both 0 and -4 are
                      // its edges.
                      if (!filled) d = std::fabs(d + thickness * 0.5f) - thickness * 0.5f;
                      return coverageOf(d);
                  });
}

void Image::line(Vector2 a, Vector2 b, float thickness, const Paint& paint) {
    strokePolyline({a, b}, thickness, paint, false);
}

void Image::strokePolyline(const std::vector<Vector2>& pts, float thickness, const Paint& paint,
                           bool closed) {
    if (pts.empty() || !std::isfinite(thickness) || thickness <= 0) return;
    for (Vector2 p : pts)
        if (!finitePoint(p)) return;
    float half = thickness * 0.5f;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (Vector2 p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    int bx0 = std::max(0, floorPx(minX - half - 1));
    int by0 = std::max(0, floorPx(minY - half - 1));
    int bx1 = std::min(width, ceilPx(maxX + half + 1));
    int by1 = std::min(height, ceilPx(maxY + half + 1));
    if (bx0 >= bx1 || by0 >= by1) return;
    int bw = bx1 - bx0;
    // One coverage buffer for the whole stroke, so joints are not blended twice.
    std::vector<float> cov(static_cast<size_t>(bw) * (by1 - by0), 0.0f);
    // A single point gives one segment from the point to itself, which draws a round dot. An open
    // line has one segment fewer than points, and a closed one adds the segment from the last
    // point back to the first.
    size_t segments = pts.size() == 1 ? 1 : (closed ? pts.size() : pts.size() - 1);
    for (size_t i = 0; i < segments; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        int sx0 = std::max(bx0, floorPx(std::min(a.x, b.x) - half - 1));
        int sy0 = std::max(by0, floorPx(std::min(a.y, b.y) - half - 1));
        int sx1 = std::min(bx1, ceilPx(std::max(a.x, b.x) + half + 1));
        int sy1 = std::min(by1, ceilPx(std::max(a.y, b.y) + half + 1));
        for (int y = sy0; y < sy1; ++y)
            for (int x = sx0; x < sx1; ++x) {
                float c = coverageOf(segmentDistance({x + 0.5f, y + 0.5f}, a, b) - half);
                float& slot = cov[static_cast<size_t>(y - by0) * bw + (x - bx0)];
                // Taking the maximum and not the sum keeps a joint from becoming denser than the
                // strokes that meet there.
                slot = std::max(slot, c);
            }
    }
    paintCoverage(bx0, by0, bx1, by1, paint,
                  [&](int x, int y) { return cov[static_cast<size_t>(y - by0) * bw + (x - bx0)]; });
}

// ---- Polygons by sub-scanlines --------------------------------------------------------

void Image::fillPolygon(const std::vector<Vector2>& points, const Paint& paint, FillRule rule) {
    fillPolygon(std::vector<std::vector<Vector2>>{points}, paint, rule);
}

void Image::fillPolygon(const std::vector<std::vector<Vector2>>& contours, const Paint& paint,
                        FillRule rule) {
    // Edges are stored top to bottom, so y0 < y1 holds, and dir remembers which way the contour
    // ran for the winding count.
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const auto& contour : contours) {
        if (contour.size() < 3) continue;
        for (Vector2 p : contour)
            if (!finitePoint(p)) return;
        for (size_t i = 0; i < contour.size(); ++i) {
            Vector2 a = contour[i], b = contour[(i + 1) % contour.size()];
            minX = std::min(minX, a.x), maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
            // A horizontal edge crosses no sub-scanline, and its zero height would be a divisor
            // when crossings are worked out. Its points have already been counted in the bounds.
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y, 1});
            else
                edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    }
    if (edges.empty()) return;
    int bx0 = std::max(0, floorPx(minX));
    int by0 = std::max(0, floorPx(minY));
    int bx1 = std::min(width, ceilPx(maxX) + 1);
    int by1 = std::min(height, ceilPx(maxY) + 1);
    if (bx0 >= bx1 || by0 >= by1) return;
    int bw = bx1 - bx0;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    // Two accumulators per pixel row: partial holds the fractions at span ends, and run holds
    // changes that a running sum turns into full coverage, so a long span costs no more than a
    // short one. A span may end at index bw, one past the row, hence the spare room.
    std::vector<float> partial(bw + 2), run(bw + 2);
    std::vector<float> cov(static_cast<size_t>(bw) * (by1 - by0), 0.0f);
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> crossings;
    const float h = 1.0f / kPolygonSubRows;
    auto addSpan = [&](float xa, float xb) {
        xa = std::clamp(xa - bx0, 0.0f, static_cast<float>(bw));
        xb = std::clamp(xb - bx0, 0.0f, static_cast<float>(bw));
        if (xb <= xa) return;
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            partial[ia] += (xb - xa) * h;
            return;
        }
        // A span from 1.25 to 4.5 adds 0.75 h to pixel 1 and 0.5 h to pixel 4, while run starts at
        // 2 and stops at 4, so pixels 2 and 3 get a full h each.
        partial[ia] += (ia + 1 - xa) * h;
        run[ia + 1] += h;
        run[ib] -= h;
        partial[ib] += (xb - ib) * h;
    };

    // Active edge list: edges start in y order and leave once the scanline passes them.
    std::vector<const Edge*> active;
    size_t nextEdge = 0;
    for (int y = by0; y < by1; ++y) {
        std::fill(partial.begin(), partial.end(), 0.0f);
        std::fill(run.begin(), run.end(), 0.0f);
        for (int s = 0; s < kPolygonSubRows; ++s) {
            float sy = y + (s + 0.5f) * h;
            while (nextEdge < edges.size() && edges[nextEdge].y0 <= sy) active.push_back(&edges[nextEdge++]);
            // Edges count from y0 inclusive to y1 exclusive. Where one edge ends and the next
            // begins exactly on a sub-scanline, just one of them is crossed and the winding stays
            // right.
            active.erase(std::remove_if(active.begin(), active.end(), [sy](const Edge* e) { return e->y1 <= sy; }),
                         active.end());
            crossings.clear();
            for (const Edge* e : active) {
                float t = (sy - e->y0) / (e->y1 - e->y0);
                crossings.push_back({e->x0 + (e->x1 - e->x0) * t, e->dir});
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // Crossings run from left to right, and each changes the winding by its direction.
                // For two nested squares drawn the same way round, the winding goes 1, 2, 1:
                // NonZero fills everything, while EvenOdd leaves the inner square empty.
                winding += crossings[i].dir;
                bool inside = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
                if (inside) addSpan(crossings[i].x, crossings[i + 1].x);
            }
        }
        float acc = 0;
        float* row = cov.data() + static_cast<size_t>(y - by0) * bw;
        for (int i = 0; i < bw; ++i) {
            acc += run[i];
            row[i] = acc + partial[i];
        }
    }
    paintCoverage(bx0, by0, bx1, by1, paint,
                  [&](int x, int y) { return cov[static_cast<size_t>(y - by0) * bw + (x - bx0)]; });
}

std::vector<Vector2> Image::starPoints(Vector2 c, float outerRadius, float innerRadius, int points,
                                       float degrees) {
    std::vector<Vector2> out;
    // An unusable count gives no points, and fillPolygon then draws nothing because a contour
    // needs at least three.
    if (points < 2 || points > 1000) return out;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        // Taking off 90 degrees points the first tip towards smaller y, the top of the image. Five
        // points give ten vertices 36 degrees apart, outer and inner in turn.
        float a = (degrees - 90.0f) * kDeg2Rad + kPi * static_cast<float>(i) / static_cast<float>(points);
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return out;
}

std::vector<Vector2> Image::roundCorners(const std::vector<Vector2>& pts, float radius) {
    if (pts.size() < 3 || !std::isfinite(radius) || radius <= 0) return pts;
    std::vector<Vector2> out;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 v = pts[i], a = pts[(i + n - 1) % n], b = pts[(i + 1) % n];
        Vector2 u = (a - v).normalized(), w = (b - v).normalized();
        float cosA = std::clamp(Vector2::dot(u, w), -1.0f, 1.0f);
        float half = std::acos(cosA) * 0.5f;
        // Where the edges run almost straight on or fold back on themselves there is no sensible
        // arc, and tan(half) nears infinity or zero, so the vertex is kept as it is.
        if (half < 1e-3f || half > kPi * 0.5f - 1e-3f) {
            out.push_back(v);
            continue;
        }
        // The fillet may use at most half of each neighbouring edge.
        float along = radius / std::tan(half);
        float limit = 0.5f * std::min((a - v).magnitude(), (b - v).magnitude());
        float r = radius;
        // Shrinking the radius keeps the arcs of two neighbouring corners from overlapping. At a
        // right angle tan(half) is 1: radius 10 between edges 12 long has a limit of 6, so the
        // radius becomes 6.
        if (along > limit) {
            along = limit;
            r = along * std::tan(half);
        }
        Vector2 centre = v + (u + w).normalized() * (r / std::sin(half));
        Vector2 t1 = v + u * along, t2 = v + w * along;
        float a1 = std::atan2(t1.y - centre.y, t1.x - centre.x);
        float a2 = std::atan2(t2.y - centre.y, t2.x - centre.x);
        // atan2 jumps by a full turn at the negative x axis, so the difference is brought back
        // within half a turn; otherwise the arc could go the long way round.
        float sweep = a2 - a1;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep < -kPi) sweep += 2 * kPi;
        // About one step per 1.5 pixels of arc. A quarter circle of radius 6 is 9.42 long, which
        // gives 7 steps and 8 points.
        int steps = std::clamp(ceilPx(std::fabs(sweep) * r / 1.5f), 2, 24);
        for (int k = 0; k <= steps; ++k) {
            float ang = a1 + sweep * static_cast<float>(k) / static_cast<float>(steps);
            out.push_back({centre.x + std::cos(ang) * r, centre.y + std::sin(ang) * r});
        }
    }
    return out;
}

void Image::fillStar(Vector2 c, float outerRadius, float innerRadius, int points, const Paint& paint,
                     float degrees, float roundness) {
    if (!allFinite(c.x, c.y, outerRadius, innerRadius, degrees, roundness) || outerRadius <= 0) return;
    auto pts = starPoints(c, outerRadius, innerRadius, points, degrees);
    if (roundness > 0) pts = roundCorners(pts, roundness);
    fillPolygon(pts, paint, FillRule::NonZero);
}

// ---- Whole-image effects --------------------------------------------------------------

void Image::boxBlur(int radius, int passes) {
    if (empty() || radius <= 0 || passes <= 0) return;
    radius = std::min(radius, std::max(width, height));
    passes = std::min(passes, 8);
    // Each pass carries colour at most radius pixels further, so radius * passes is as far as the
    // blur can reach. Pixels outside this box start and stay transparent.
    Box box = contentBox(*this, radius * passes);
    if (box.empty()) return;
    int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    // Premultiplied, so transparent neighbours do not pull colours towards black.
    std::vector<float> data(static_cast<size_t>(bw) * bh * 4);
    for (int y = 0; y < bh; ++y) {
        const uint8_t* src = &pixels[(static_cast<size_t>(y + box.y0) * width + box.x0) * 4];
        float* dst = data.data() + static_cast<size_t>(y) * bw * 4;
        for (int x = 0; x < bw * 4; x += 4) {
            float a = src[x + 3] / 255.0f;
            dst[x] = src[x] / 255.0f * a;
            dst[x + 1] = src[x + 1] / 255.0f * a;
            dst[x + 2] = src[x + 2] / 255.0f * a;
            dst[x + 3] = a;
        }
    }
    blurChannels<4>(data, bw, bh, radius, passes);
    for (int y = 0; y < bh; ++y) {
        uint8_t* dst = &pixels[(static_cast<size_t>(y + box.y0) * width + box.x0) * 4];
        const float* src = data.data() + static_cast<size_t>(y) * bw * 4;
        for (int x = 0; x < bw * 4; x += 4) {
            float a = src[x + 3];
            // Alpha this low would round to 0 anyway; clearing the pixel also avoids dividing by
            // zero or by the small errors the running sums leave.
            if (a <= 1.0f / 512.0f) {
                dst[x] = dst[x + 1] = dst[x + 2] = dst[x + 3] = 0;
                continue;
            }
            float inv = 1.0f / a;
            dst[x] = toByte(std::min(src[x] * inv, 1.0f), 0.5f);
            dst[x + 1] = toByte(std::min(src[x + 1] * inv, 1.0f), 0.5f);
            dst[x + 2] = toByte(std::min(src[x + 2] * inv, 1.0f), 0.5f);
            dst[x + 3] = toByte(std::min(a, 1.0f), 0.5f);
        }
    }
}

void Image::placeBeneath(const std::vector<float>& alpha, Color color) {
    placeBeneath(alpha, 0, 0, width, height, color);
}

// Composites a flat colour under the existing pixels. alpha must hold w * h values row by row, and
// the rectangle must lie inside the image, since neither is checked here.
void Image::placeBeneath(const std::vector<float>& alpha, int x0, int y0, int w, int h, Color color) {
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        float sa = clamp01(alpha[i] * color.a);
        if (sa < kMinCoverage) continue;
        const int x = x0 + static_cast<int>(i % w), y = y0 + static_cast<int>(i / w);
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        float pa = p[3] / 255.0f;
        // Only what the pixel lets through can show the colour. With pixel alpha 0.5 and sa 0.5,
        // under is 0.25 and the new alpha 0.75; an opaque pixel gives under = 0 and keeps its
        // value.
        float under = sa * (1.0f - pa);
        float oa = pa + under;
        if (oa <= 1e-6f) continue;
        float inv = 1.0f / oa;
        p[0] = toByte((p[0] / 255.0f * pa + color.r * under) * inv, 0.5f);
        p[1] = toByte((p[1] / 255.0f * pa + color.g * under) * inv, 0.5f);
        p[2] = toByte((p[2] / 255.0f * pa + color.b * under) * inv, 0.5f);
        p[3] = toByte(oa, 0.5f);
    }
}

void Image::dropShadow(Vector2 offset, float blurRadius, Color color) {
    if (empty() || !allFinite(offset.x, offset.y, blurRadius, color.a)) return;
    int ox = static_cast<int>(std::lround(std::clamp(offset.x, -1e6f, 1e6f)));
    int oy = static_cast<int>(std::lround(std::clamp(offset.y, -1e6f, 1e6f)));
    // Three box passes of radius r spread like a Gaussian with sigma ~ r. The shadow is worked
    // on only in the box it can reach (the shape, moved and spread); it is clear elsewhere.
    int r = static_cast<int>(std::lround(std::clamp(blurRadius, 0.0f, 1e4f) * 0.5f));
    Box box{0, 0, width, height};
    if (r > 0) {
        box = contentBox(*this, 3 * r);
        // Extends the box only on the side the shadow moves to: an offset of 8 to the right moves
        // x1 and leaves x0. The box then holds both the spread shape and its moved copy.
        box = {std::clamp(box.x0 + std::min(ox, 0), 0, width), std::clamp(box.y0 + std::min(oy, 0), 0, height),
               std::clamp(box.x1 + std::max(ox, 0), 0, width), std::clamp(box.y1 + std::max(oy, 0), 0, height)};
        if (box.empty()) return;
    }
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    std::vector<float> alpha(static_cast<size_t>(bw) * bh, 0.0f);
    for (int y = box.y0; y < box.y1; ++y) {
        // Reads backwards: the shadow at row y comes from row y - oy of the image, and sources
        // outside the image leave alpha at 0.
        int sy = y - oy;
        if (sy < 0 || sy >= height) continue;
        for (int x = box.x0; x < box.x1; ++x) {
            int sx = x - ox;
            if (sx < 0 || sx >= width) continue;
            alpha[static_cast<size_t>(y - box.y0) * bw + (x - box.x0)] =
                pixels[(static_cast<size_t>(sy) * width + sx) * 4 + 3] / 255.0f;
        }
    }
    if (r > 0) blurChannels<1>(alpha, bw, bh, r, 3);
    placeBeneath(alpha, box.x0, box.y0, bw, bh, color);
}

void Image::outline(float thickness, Color color) {
    if (empty() || !allFinite(thickness, color.a) || thickness <= 0) return;
    // Each pixel looks at a disc of neighbours, so very thick outlines are capped.
    thickness = std::min(thickness, 16.0f);
    int reach = ceilPx(thickness + 0.5f);
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            // The weight falls off over one pixel at the rim. With thickness 2, a neighbour at
            // distance 1 counts fully, one at distance 2 counts half and one at 3 not at all.
            float w = clamp01(thickness + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (w > 0) taps.push_back({dx, dy, w});
        }
    std::vector<float> alpha(static_cast<size_t>(width) * height, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The strongest weighted neighbour wins, which widens the shape without adding up
            // overlaps. Results go into a separate buffer, because later pixels still need the
            // original alpha of this one.
            float best = 0;
            for (const Tap& t : taps) {
                int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                float a = pixels[(static_cast<size_t>(sy) * width + sx) * 4 + 3] / 255.0f * t.weight;
                if (a > best) best = a;
            }
            alpha[static_cast<size_t>(y) * width + x] = best;
        }
    placeBeneath(alpha, color);
}

void Image::multiply(Color c) {
    // Factors are clamped to 0 to 1, so a channel can only stay the same or get smaller.
    float m[4] = {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = toByte(pixels[i] / 255.0f * m[i % 4], 0.5f);
}

void Image::clipTo(const Image& mask) {
    if (empty()) return;
    // A mask of equal size is read pixel by pixel; any other is stretched over the whole image
    // through sample. An empty mask samples as clear and so makes the image fully transparent.
    // Only alpha changes, and the colours stay.
    bool same = mask.width == width && mask.height == height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float m = same ? mask.pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f
                           : mask.sample((x + 0.5f) / width, (y + 0.5f) / height).a;
            uint8_t& a = pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
            a = toByte(a / 255.0f * m, 0.5f);
        }
}

// ---- Sampling and copying -------------------------------------------------------------

Color Image::sample(float u, float v) const {
    if (empty() || !allFinite(u, v)) return Color::clear();
    // Taking off 0.5 puts whole numbers at pixel centres. With width 4, u = 0.5 gives 1.5, an even
    // mix of pixels 1 and 2; u = 0 gives -0.5, where both neighbours clamp to pixel 0.
    float fx = std::clamp(u, 0.0f, 1.0f) * width - 0.5f;
    float fy = std::clamp(v, 0.0f, 1.0f) * height - 0.5f;
    int x0 = floorPx(fx), y0 = floorPx(fy);
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return premultiplied(pixel(x, y));
    };
    Color a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    auto mix = [&](float p, float q, float r, float s) {
        return (p * (1 - tx) + q * tx) * (1 - ty) + (r * (1 - tx) + s * tx) * ty;
    };
    return unpremultiplied({mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                            mix(a.a, b.a, c.a, d.a)});
}

void Image::blit(const Image& src, int x, int y, float opacity) {
    if (empty() || src.empty() || !std::isfinite(opacity) || opacity <= 0) return;
    opacity = std::min(opacity, 1.0f);
    for (int sy = 0; sy < src.height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width) continue;
            const uint8_t* sp = &src.pixels[(static_cast<size_t>(sy) * src.width + sx) * 4];
            if (sp[3] == 0) continue;
            // Opacity scales only alpha because the colours are straight; blendPixel then mixes
            // the result over what is already there.
            Color c{sp[0] / 255.0f, sp[1] / 255.0f, sp[2] / 255.0f, sp[3] / 255.0f * opacity};
            if (c.a >= kMinCoverage) blendPixel(dx, dy, c);
        }
    }
}

void Image::blitScaled(const Image& src, Vector2 tl, Vector2 size, float opacity) {
    if (empty() || src.empty() || !allFinite(tl.x, tl.y, size.x, size.y, opacity) || size.x <= 0 ||
        size.y <= 0 || opacity <= 0)
        return;
    opacity = std::min(opacity, 1.0f);
    // Shrinking averages several bilinear taps per pixel so small copies do not shimmer.
    int taps = std::clamp(static_cast<int>(std::max(src.width / size.x, src.height / size.y) + 0.5f), 1, 6);
    // Shrinking 100 pixels to 25 uses 4 taps a side, so 16 samples per pixel; enlarging uses one,
    // and the cap of 6 means at most 36.
    float inv = 1.0f / static_cast<float>(taps * taps);
    int x0 = std::max(0, floorPx(tl.x));
    int y0 = std::max(0, floorPx(tl.y));
    int x1 = std::min(width, ceilPx(tl.x + size.x));
    int y1 = std::min(height, ceilPx(tl.y + size.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    float u = (x + (i + 0.5f) / taps - tl.x) / size.x;
                    float v = (y + (j + 0.5f) / taps - tl.y) / size.y;
                    // Taps outside the source add nothing but still count in inv, so a pixel
                    // partly covered by the border gets less alpha and the edge of the copy is
                    // soft.
                    if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                    Color c = premultiplied(src.sample(u, v));
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
                }
            Color c = unpremultiplied({sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv});
            c.a *= opacity;
            if (c.a >= kMinCoverage) blendPixel(x, y, c);
        }
}

}  // namespace bs
