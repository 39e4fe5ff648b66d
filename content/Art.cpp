#include "content/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bs {

namespace {

using Paint = Image::Paint;
using Points = std::vector<Vector2>;

constexpr float kPx = Art::kPixelsPerUnit;
constexpr float kBg = Art::kBackgroundPixelsPerUnit;
// Fixed seed for the scattered details (stars, grass, leaves): the same art on every run.
constexpr uint64_t kArtSeed = 0xB100'5407;

// ---- Colours --------------------------------------------------------------------------

Color rgb(uint32_t hex, float a = 1) { return Color::hex(hex, a); }
Color mix(Color a, Color b, float t) {
    return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)};
}
Color darker(Color c, float f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }
Color lighter(Color c, float f) { return {lerpf(c.r, 1, f), lerpf(c.g, 1, f), lerpf(c.b, 1, f), c.a}; }
Color fade(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color white(float a = 1) { return {1, 1, 1, a}; }

Image canvas(Vector2 size, float density) {
    return Image(std::max(1, static_cast<int>(std::lround(size.x * density))),
                 std::max(1, static_cast<int>(std::lround(size.y * density))));
}

// ---- Shapes ---------------------------------------------------------------------------
// Builders return outlines around the origin; `fitted` moves one to its place.

Points fitted(Points pts, Vector2 centre, float height, float degrees = 0) {
    if (pts.empty()) return pts;
    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (Vector2 p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    Vector2 mid{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    float k = height / std::max(maxY - minY, 1e-6f);
    float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (Vector2& p : pts) {
        Vector2 q = (p - mid) * k;
        p = {centre.x + q.x * cs - q.y * sn, centre.y + q.x * sn + q.y * cs};
    }
    return pts;
}

Points heartShape() {
    Points pts;
    for (int i = 0; i < 96; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 96.0f;
        float s = std::sin(t);
        pts.push_back({16 * s * s * s, -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) -
                                         std::cos(4 * t))});
    }
    return pts;
}

// Round bottom, pointed top.
Points dropShape() {
    Points pts;
    for (int i = 0; i < 80; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 80.0f;
        pts.push_back({0.8f * std::sin(t) * std::pow(std::fabs(std::sin(t * 0.5f)), 1.4f), -std::cos(t)});
    }
    return pts;
}

// Pointed at both ends, lying along x.
Points leafShape(float fatness = 0.42f) {
    Points pts;
    for (int i = 0; i < 64; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 64.0f;
        float s = std::sin(t);
        pts.push_back({std::cos(t), fatness * s * std::pow(std::fabs(s), 0.35f)});
    }
    return pts;
}

// Arc from angle a0 to a1 (degrees, 0 = right, clockwise on screen).
Points arc(Vector2 c, float r, float a0, float a1, int n = 24) {
    Points pts;
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * kDeg2Rad;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

Points cubic(Vector2 a, Vector2 b, Vector2 c, Vector2 d, int n = 16) {
    Points pts;
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        pts.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return pts;
}

Points concat(std::initializer_list<Points> parts) {
    Points out;
    for (const Points& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- Shared looks ---------------------------------------------------------------------

// Soft glossy reflection on the upper left of a sphere.
void gloss(Image& img, Vector2 c, float r, float strength = 1) {
    Vector2 g = c + Vector2{-0.26f, -0.47f} * r;
    img.fillEllipse(g, {0.5f * r, 0.3f * r},
                    Paint::linear(g - Vector2{0, 0.3f * r}, g + Vector2{0, 0.3f * r},
                                  {white(0.85f * strength), white(0.35f * strength), white(0.04f * strength)}),
                    -30);
    img.fillCircle(c + Vector2{-0.6f, -0.12f} * r, 0.075f * r, white(0.75f * strength));
}

// Light from the ground on the lower half of a sphere.
void bounceLight(Image& img, Vector2 c, float r, Color light, float strength = 0.35f) {
    Vector2 b = c + Vector2{0.04f, 0.6f} * r;
    img.fillEllipse(b, {0.6f * r, 0.3f * r},
                    Paint::radial(b + Vector2{0, 0.12f * r}, 0.6f * r,
                                  {fade(light, strength), fade(light, strength * 0.6f), fade(light, 0)}));
}

// Sphere with a thin darker outline, rim shade, bounce light and gloss. Shadows move
// towards `deep` rather than black so yellows turn amber instead of olive.
void glossySphere(Image& img, Vector2 c, float r, Color base, Color deep, float outlineWidth) {
    img.fillCircle(c, r, darker(deep, 0.35f));
    float ri = r - outlineWidth;
    img.fillCircle(c, ri,
                   Paint::radial(c + Vector2{-0.33f, -0.4f} * ri, 1.55f * ri,
                                 {lighter(base, 0.5f), base, mix(base, deep, 0.45f), deep}));
    bounceLight(img, c, ri, lighter(base, 0.55f));
    gloss(img, c, ri);
}

// Darkens a filled disc towards its rim so a flat fill reads as a sphere.
void sphereShade(Image& img, Vector2 c, float r, float strength = 0.4f) {
    img.fillCircle(c, r,
                   Paint::radial(c + Vector2{-0.25f, -0.3f} * r, 1.35f * r,
                                 {Color(0, 0, 0.1f, 0), Color(0, 0, 0.1f, 0.02f), Color(0.05f, 0, 0.15f, strength)}));
}

// A mark pressed into a ball: darker face with a light lower edge.
void embossed(Image& img, const Points& shape, Color base, Color deep, float depth) {
    Points lower = shape;
    for (Vector2& p : lower) p.y += depth;
    img.fillPolygon(lower, fade(lighter(base, 0.6f), 0.9f));
    img.fillPolygon(shape, mix(base, deep, 0.75f));
}

// ---- Balls ----------------------------------------------------------------------------

constexpr Vector2 kBallSize{0.7f, 0.7f};
constexpr Vector2 kSkySize{8.5f, 15.0f};
constexpr Vector2 kGroundSize{8.5f, 3.0f};
constexpr Vector2 kCharSize{1.3f, 1.5f};
constexpr Vector2 kIconSize{0.5f, 0.5f};

struct BallFrame {
    Vector2 c;
    float r;
    float line;
};

BallFrame ballFrame(const Image& img) {
    float s = img.width / 100.0f;
    return {{img.width * 0.5f, img.height * 0.5f}, 48.0f * s, 2.4f * s};
}

void drawBallBlue(Image& img) {
    Color base = rgb(0x2E8BFF), deep = rgb(0x1645B5);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    embossed(img, fitted(dropShape(), c + Vector2{0, 0.04f * r}, 0.66f * r), base, deep, 0.05f * r);
}

void drawBallGreen(Image& img) {
    Color base = rgb(0x3CC241), deep = rgb(0x137A2C);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    Points leaf = fitted(leafShape(0.4f), c, 0.34f * r, -40);
    embossed(img, leaf, base, deep, 0.05f * r);
    Vector2 tip = c + Vector2{-0.3f, 0.26f} * r, end = c + Vector2{0.27f, -0.24f} * r;
    img.line(tip, end, 0.05f * r, fade(lighter(base, 0.25f), 0.9f));
}

void drawBallRed(Image& img) {
    Color base = rgb(0xF0393D), deep = rgb(0xA8101F);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    embossed(img, fitted(heartShape(), c + Vector2{0, 0.03f * r}, 0.56f * r), base, deep, 0.05f * r);
}

void drawBallViolet(Image& img) {
    Color base = rgb(0xA155E8), deep = rgb(0x5A1FA6);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    Points diamond = Image::roundCorners(
        {{0, -1}, {0.72f, -0.1f}, {0, 1}, {-0.72f, -0.1f}}, 0.12f);
    embossed(img, fitted(diamond, c, 0.64f * r), base, deep, 0.05f * r);
}

void drawBallYellow(Image& img) {
    Color base = rgb(0xFFCF1F), deep = rgb(0xE07E00);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    Points star = Image::roundCorners(Image::starPoints(c + Vector2{0, 0.03f * r}, 0.4f * r, 0.19f * r, 5), 0.05f * r);
    embossed(img, star, base, deep, 0.05f * r);
}

void drawBallLight(Image& img) {
    auto [c, r, line] = ballFrame(img);
    img.fillCircle(c, r, Paint::radial(c, r, {rgb(0xFFF7C2, 0.9f), rgb(0xFFE45C, 0.55f), rgb(0xFFD23A, 0)}));
    Points rays = Image::roundCorners(Image::starPoints(c, 0.98f * r, 0.72f * r, 12), 0.06f * r);
    img.fillPolygon(rays, Paint::radial(c, r, {rgb(0xFFE36B), rgb(0xFFC43A), rgb(0xFFA62B)}));
    float core = 0.7f * r;
    img.fillCircle(c, core + line, rgb(0xF08A12));
    img.fillCircle(c, core,
                   Paint::radial(c + Vector2{-0.2f, -0.25f} * core, 1.3f * core,
                                 {rgb(0xFFFFF0), rgb(0xFFF2A0), rgb(0xFFD640), rgb(0xFFB52E)}));
    bounceLight(img, c, core, rgb(0xFFFFE0), 0.5f);
    gloss(img, c, core, 0.9f);
}

void drawBallCloud(Image& img) {
    auto [c, r, line] = ballFrame(img);
    struct Puff {
        Vector2 at;
        float radius;
    };
    std::vector<Puff> puffs{{c, 0.74f * r}};
    for (int i = 0; i < 9; ++i) {
        float a = (static_cast<float>(i) * 40.0f + 10.0f) * kDeg2Rad;
        puffs.push_back({c + Vector2{std::cos(a), std::sin(a)} * (0.68f * r), 0.31f * r});
    }
    Paint body = Paint::linear(c - Vector2{0, r}, c + Vector2{0, r}, {rgb(0xFFFFFF), rgb(0xF1F5FA), rgb(0xC9D4E2)});
    for (const Puff& p : puffs) img.fillCircle(p.at, p.radius + line, rgb(0x8C9CB4));
    for (const Puff& p : puffs) img.fillCircle(p.at, p.radius, body);
    // Each puff gets its own soft under-shade, which is what makes it read as fluffy.
    for (size_t i = 1; i < puffs.size(); ++i) {
        const Puff& p = puffs[i];
        img.fillCircle(p.at + Vector2{0, 0.05f * r}, p.radius * 0.92f,
                       Paint::radial(p.at + Vector2{-0.1f, -0.12f} * r, p.radius * 1.1f,
                                     {Color(0.6f, 0.68f, 0.8f, 0), Color(0.6f, 0.68f, 0.8f, 0.0f),
                                      Color(0.55f, 0.63f, 0.78f, 0.35f)}));
    }
    img.fillCircle(c, 0.6f * r, Paint::radial(c + Vector2{-0.1f, -0.15f} * r, 0.65f * r,
                                              {white(0.9f), white(0.6f), white(0)}));
    gloss(img, c, 0.8f * r, 0.8f);
}

void drawBallBlackHole(Image& img) {
    auto [c, r, line] = ballFrame(img);
    Image swirl(img.width, img.height);
    swirl.fillCircle(c, r - line, Paint::radial(c, r, {rgb(0x050208), rgb(0x1B0B33), rgb(0x3E1470), rgb(0x7A3BD6)}));
    for (int arm = 0; arm < 3; ++arm) {
        Points spiral;
        for (int i = 0; i <= 40; ++i) {
            float t = static_cast<float>(i) / 40.0f;
            float a = (static_cast<float>(arm) * 120.0f + t * 300.0f) * kDeg2Rad;
            float rr = (0.16f + 0.8f * t) * r;
            spiral.push_back(c + Vector2{std::cos(a), std::sin(a)} * rr);
        }
        swirl.strokePolyline(spiral, 0.11f * r, fade(rgb(0x9B5CFF), 0.45f));
        swirl.strokePolyline(spiral, 0.04f * r, fade(rgb(0xE7B8FF), 0.65f));
    }
    swirl.fillCircle(c, 0.26f * r, Paint::radial(c, 0.26f * r, {rgb(0x000000), rgb(0x000000), rgb(0x12062A, 0)}));
    Image mask(img.width, img.height);
    mask.fillCircle(c, r - line, Color::white());
    swirl.clipTo(mask);
    img.fillCircle(c, r, Paint::radial(c, r, {rgb(0x8A40FF, 0), rgb(0x8A40FF, 0.2f), rgb(0xC08BFF, 0.9f)}));
    img.blit(swirl, 0, 0);
    img.ring(c, r - line * 1.2f, line * 1.4f, fade(rgb(0xC99BFF), 0.85f));
    gloss(img, c, r - line, 0.45f);
}

void drawBallRainbow(Image& img) {
    auto [c, r, line] = ballFrame(img);
    const Color bands[] = {rgb(0xFF4A4A), rgb(0xFF9A2E), rgb(0xFFE03A), rgb(0x4CD964), rgb(0x35A8FF), rgb(0x9B59F0)};
    Image stripes(img.width, img.height);
    float tilt = -25 * kDeg2Rad;
    Vector2 along{std::cos(tilt), std::sin(tilt)}, across{-along.y, along.x};
    float bandWidth = 2 * r / 6.0f;
    for (int i = 0; i < 6; ++i) {
        float from = -r + bandWidth * static_cast<float>(i) - (i == 0 ? r : 0);
        float to = from + bandWidth + (i == 0 ? r : 0) + (i == 5 ? r : 0);
        Vector2 a = c + across * from, b = c + across * to;
        stripes.fillPolygon({a - along * (2 * r), a + along * (2 * r), b + along * (2 * r), b - along * (2 * r)},
                            bands[i]);
    }
    Image mask(img.width, img.height);
    mask.fillCircle(c, r - line, Color::white());
    stripes.clipTo(mask);
    img.fillCircle(c, r, rgb(0x6B4A8F));
    img.blit(stripes, 0, 0);
    sphereShade(img, c, r - line, 0.45f);
    img.fillCircle(c, r - line, Paint::radial(c + Vector2{-0.3f, -0.35f} * r, 0.9f * r, {white(0.35f), white(0)}));
    gloss(img, c, r - line);
}

void drawBallFire(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 58 * s};
    float r = 37 * s;
    struct Tongue {
        float x, height, width, tilt;
    };
    const Tongue outer[] = {{-30, 50, 24, -24}, {-15, 66, 28, -10}, {2, 78, 30, 0},
                            {18, 64, 28, 12}, {31, 48, 23, 26}};
    for (const Tongue& t : outer) {
        Points flame = fitted(dropShape(), c + Vector2{t.x * s, (-t.height * 0.5f + 18) * s}, t.height * s, t.tilt);
        img.fillPolygon(flame, Paint::linear(c - Vector2{0, 58 * s}, c, {rgb(0xFFB02E), rgb(0xFF6A1F), rgb(0xE8331C)}));
    }
    const Tongue inner[] = {{-14, 44, 20, -12}, {4, 56, 22, 2}, {19, 40, 18, 14}};
    for (const Tongue& t : inner) {
        Points flame = fitted(dropShape(), c + Vector2{t.x * s, (-t.height * 0.5f + 14) * s}, t.height * s, t.tilt);
        img.fillPolygon(flame, Paint::linear(c - Vector2{0, 45 * s}, c, {rgb(0xFFF3A0), rgb(0xFFC53A)}));
    }
    glossySphere(img, c, r, rgb(0xFF5A1F), rgb(0xB81E12), 2.2f * s);
    img.fillCircle(c + Vector2{0, 0.15f * r}, 0.5f * r,
                   Paint::radial(c + Vector2{0, 0.15f * r}, 0.5f * r, {rgb(0xFFE27A, 0.8f), rgb(0xFFC040, 0)}));
}

// Petals around a smiling centre; also the heart of the logo.
void drawFlower(Image& img, Vector2 c, float size, Color petal, Color petalDeep, int petals) {
    float lineW = 0.035f * size;
    float dist = 0.52f * size, len = 0.5f * size, wide = 0.3f * size;
    Color line = darker(petalDeep, 0.35f);
    for (int i = 0; i < petals; ++i) {
        float a = 360.0f * static_cast<float>(i) / static_cast<float>(petals) - 90;
        Vector2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        img.fillEllipse(c + dir * dist, {len + lineW, wide + lineW}, line, a);
    }
    for (int i = 0; i < petals; ++i) {
        float a = 360.0f * static_cast<float>(i) / static_cast<float>(petals) - 90;
        Vector2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        Vector2 pc = c + dir * dist;
        img.fillEllipse(pc, {len, wide}, Paint::radial(c, dist + len, {petalDeep, petal, lighter(petal, 0.35f)}), a);
        img.fillEllipse(pc + dir * (0.1f * size) - Vector2{0.04f, 0.06f} * size, {0.22f * size, 0.08f * size},
                        white(0.35f), a);
    }
    float cr = 0.42f * size;
    img.fillCircle(c, cr + lineW, rgb(0xC9700A));
    img.fillCircle(c, cr, Paint::radial(c + Vector2{-0.3f, -0.35f} * cr, 1.5f * cr,
                                        {rgb(0xFFF3A0), rgb(0xFFD43B), rgb(0xF7A823), rgb(0xE08A10)}));
    // Face: eyes, cheeks and a smile, so the flower reads as a friend to rescue.
    Color eye = rgb(0x3A2418);
    for (float side : {-1.0f, 1.0f}) {
        Vector2 e = c + Vector2{side * 0.36f, -0.08f} * cr;
        img.fillEllipse(e, {0.11f * cr, 0.16f * cr}, eye);
        img.fillCircle(e + Vector2{-0.03f, -0.06f} * cr, 0.045f * cr, white());
        img.fillEllipse(c + Vector2{side * 0.6f, 0.22f} * cr, {0.16f * cr, 0.09f * cr}, rgb(0xFF7A7A, 0.55f));
    }
    img.strokePolyline(arc(c + Vector2{0, 0.1f} * cr, 0.28f * cr, 25, 155, 16), 0.07f * cr, eye);
    gloss(img, c, cr, 0.6f);
}

void drawBallCenterball(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 50 * s};
    drawFlower(img, c, 46 * s, rgb(0xFF8FC7), rgb(0xE0408F), 10);
    img.dropShadow({0, 1.5f * s}, 3 * s, Color(0.25f, 0.05f, 0.2f, 0.35f));
}

void drawBallEmpty(Image& img) {
    auto [c, r, line] = ballFrame(img);
    img.fillCircle(c, r, Paint::radial(c + Vector2{0, -0.1f * r}, r, {rgb(0xEAF6FF, 0.3f), rgb(0xD4ECFF, 0.45f), rgb(0xB5DCFF, 0.75f)}));
    img.ring(c, r - line * 0.5f, line, fade(rgb(0x9CCBF0), 0.9f));
    // A sleeping kitten curled in the bubble.
    Color fur = rgb(0xF6D7B0), furLine = rgb(0xB98A5E);
    Vector2 h = c + Vector2{0, 0.08f} * r;
    float hr = 0.5f * r;
    Points earL = Image::roundCorners({h + Vector2{-0.95f, -0.15f} * hr, h + Vector2{-0.75f, -1.05f} * hr,
                                       h + Vector2{-0.2f, -0.72f} * hr}, 0.12f * hr);
    Points earR = earL;
    for (Vector2& p : earR) p.x = 2 * h.x - p.x;
    img.strokePolyline(earL, 0.1f * hr, furLine, true);
    img.strokePolyline(earR, 0.1f * hr, furLine, true);
    img.fillEllipse(h, {hr + 0.05f * hr, 0.85f * hr + 0.05f * hr}, furLine);
    img.fillPolygon(earL, fur);
    img.fillPolygon(earR, fur);
    img.fillEllipse(h, {hr, 0.85f * hr}, Paint::linear(h - Vector2{0, hr}, h + Vector2{0, hr}, {rgb(0xFFE9CC), fur}));
    for (float side : {-1.0f, 1.0f}) {
        Points inner = fitted({{0, -1}, {0.6f, 0.5f}, {-0.6f, 0.5f}}, h + Vector2{side * 0.6f, -0.62f} * hr, 0.3f * hr,
                              side * 22);
        img.fillPolygon(Image::roundCorners(inner, 0.04f * hr), rgb(0xFFB3B8));
        img.strokePolyline(arc(h + Vector2{side * 0.4f, -0.12f} * hr, 0.2f * hr, 20, 160, 12), 0.07f * hr,
                           rgb(0x6B4A34));
        img.fillEllipse(h + Vector2{side * 0.62f, 0.2f} * hr, {0.16f * hr, 0.09f * hr}, rgb(0xFF9AA2, 0.5f));
        for (float k : {-1.0f, 1.0f})
            img.line(h + Vector2{side * 0.45f, 0.22f + k * 0.08f} * hr, h + Vector2{side * 1.05f, 0.16f + k * 0.18f} * hr,
                     0.035f * hr, rgb(0xB98A5E, 0.7f));
    }
    img.fillEllipse(h + Vector2{0, 0.12f} * hr, {0.08f * hr, 0.055f * hr}, rgb(0xF27C8A));
    img.strokePolyline({h + Vector2{-0.12f, 0.28f} * hr, h + Vector2{0, 0.22f} * hr, h + Vector2{0.12f, 0.28f} * hr},
                       0.045f * hr, rgb(0x6B4A34));
    // Little "z"s of sleep.
    Vector2 z = c + Vector2{0.5f, -0.6f} * r;
    float zs = 0.12f * r;
    img.strokePolyline({z, z + Vector2{zs, 0}, z + Vector2{0, zs}, z + Vector2{zs, zs}}, 0.035f * r, rgb(0x7DA7D9));
    gloss(img, c, r - line, 0.9f);
}

// ---- Small pieces ---------------------------------------------------------------------

void drawTargetStar(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 53 * s};
    img.fillStar(c, 46 * s, 23 * s, 5, rgb(0xB5630A), 0, 6 * s);
    img.fillStar(c, 42 * s, 20.5f * s, 5,
                 Paint::linear(c - Vector2{0, 42 * s}, c + Vector2{0, 40 * s}, {rgb(0xFFF3A0), rgb(0xFFCB2E), rgb(0xF59A0B)}),
                 0, 5 * s);
    img.fillStar(c + Vector2{0, 1 * s}, 24 * s, 12 * s, 5, Paint::radial(c, 24 * s, {rgb(0xFFF8C8, 0.9f), rgb(0xFFE36A, 0.2f)}),
                 0, 3 * s);
    Image shine(img.width, img.height);
    shine.fillEllipse(c + Vector2{-12, -16} * s, {22 * s, 12 * s}, white(0.55f), -30);
    Image mask(img.width, img.height);
    mask.fillStar(c, 42 * s, 20.5f * s, 5, Color::white(), 0, 5 * s);
    shine.clipTo(mask);
    img.blit(shine, 0, 0);
    img.fillStar(c + Vector2{-14, -12} * s, 7 * s, 1.6f * s, 4, white(0.9f));
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.35f, 0.18f, 0, 0.35f));
}

void drawDot(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    img.fillCircle(c, r, Paint::radial(c, r, {white(1), white(1), white(0.6f), white(0)}));
}

void drawCell(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Vector2 c{w * 0.5f, h * 0.5f};
    float line = std::max(1.5f, w * 0.025f);
    float hx = w * 0.5f - line, hy = h * 0.5f - line;
    Points hex{{c.x - hx, c.y}, {c.x - hx * 0.5f, c.y - hy}, {c.x + hx * 0.5f, c.y - hy},
               {c.x + hx, c.y}, {c.x + hx * 0.5f, c.y + hy}, {c.x - hx * 0.5f, c.y + hy}};
    hex = Image::roundCorners(hex, line * 2);
    img.fillPolygon(hex, white(0.05f));
    img.strokePolyline(hex, line, white(0.22f), true);
}

void drawParticleBubble(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 62 * s};
    Points shard = concat({arc(c, 44 * s, 200, 340, 24), arc(c, 26 * s, 330, 210, 20)});
    img.fillPolygon(Image::roundCorners(shard, 6 * s),
                    Paint::linear(c - Vector2{0, 44 * s}, c - Vector2{0, 10 * s}, {white(1), white(0.55f)}));
    img.fillCircle(c + Vector2{-28, -44} * s, 7 * s, white(0.9f));
    img.fillCircle(c + Vector2{30, -46} * s, 5 * s, white(0.8f));
    img.boxBlur(std::max(1, static_cast<int>(1.5f * s)), 1);
}

void drawParticleSpark(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    img.fillCircle(c, r, Paint::radial(c, r, {white(0.8f), white(0.25f), white(0)}));
    img.fillStar(c, 0.98f * r, 0.2f * r, 4, white(), 0, 0.03f * r);
    img.fillCircle(c, 0.2f * r, white());
}

void drawArrow(Image& img) {
    float s = img.width / 60.0f;  // 60 x 80 design units
    Points shape{{30, 6}, {56, 38}, {40, 38}, {40, 72}, {20, 72}, {20, 38}, {4, 38}};
    for (Vector2& p : shape) p = p * s;
    shape = Image::roundCorners(shape, 4 * s);
    img.strokePolyline(shape, 4 * s, rgb(0x3C6E9E), true);
    img.fillPolygon(shape, Paint::linear({0, 6 * s}, {0, 72 * s}, {rgb(0xFFFFFF), rgb(0xE6F1FF), rgb(0xC9DEF5)}));
    img.fillPolygon(Image::roundCorners({{30 * s, 12 * s}, {46 * s, 32 * s}, {14 * s, 32 * s}}, 3 * s), white(0.7f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0, 0.1f, 0.25f, 0.4f));
}


// ---- Creatures ------------------------------------------------------------------------

// Friendly cartoon eye: white, dark pupil looking slightly forward, two catch lights.
void cartoonEye(Image& img, Vector2 c, float r, Vector2 look = {0.15f, 0.1f}, Color iris = rgb(0x2B1E2E)) {
    img.fillEllipse(c, {r * 0.92f + r * 0.12f, r + r * 0.12f}, fade(iris, 0.85f));
    img.fillEllipse(c, {r * 0.92f, r}, white());
    Vector2 p = c + Vector2{look.x * r, look.y * r};
    img.fillEllipse(p, {0.6f * r, 0.66f * r}, iris);
    img.fillCircle(p + Vector2{-0.2f, -0.25f} * r, 0.22f * r, white());
    img.fillCircle(p + Vector2{0.22f, 0.25f} * r, 0.1f * r, white(0.8f));
}

void drawBug(Image& img, Color shell, Color deep) {
    float s = img.width / 100.0f;  // 100 x 75 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color dark = rgb(0x2C2542), line = rgb(0x1E1830);
    for (float x : {26.0f, 42.0f, 58.0f})
        img.strokePolyline({P(x, 54), P(x - 5, 63), P(x - 10, 66)}, 4.2f * s, dark);
    // Antennae behind the head.
    img.strokePolyline(cubic(P(74, 36), P(72, 24), P(76, 14), P(83, 9), 12), 2.4f * s, dark);
    img.strokePolyline(cubic(P(84, 38), P(87, 26), P(93, 20), P(97, 17), 12), 2.4f * s, dark);
    img.fillCircle(P(83, 9), 3.6f * s, dark);
    img.fillCircle(P(97, 17), 3.4f * s, dark);
    img.fillRoundedRect(P(12, 46), P(62, 12), 6 * s, dark);
    Vector2 head = P(78, 48);
    float hr = 17 * s;
    img.fillCircle(head, hr + 1.8f * s, line);
    img.fillCircle(head, hr, Paint::radial(head - Vector2{5, 6} * s, 24 * s, {rgb(0x605480), dark, rgb(0x17122A)}));
    // Shell: a dome with a flat underside, spots and gloss.
    Vector2 sc = P(42, 50);
    Points dome = concat({arc(sc, 34 * s, 180, 360, 40), {sc + Vector2{34, 4} * s, sc + Vector2{-34, 4} * s}});
    for (size_t i = 0; i <= 40; ++i) dome[i].y = sc.y + (dome[i].y - sc.y) * 1.05f;
    dome = Image::roundCorners(dome, 5 * s);
    img.strokePolyline(dome, 3.6f * s, darker(deep, 0.35f), true);
    Image shellLayer(img.width, img.height);
    shellLayer.fillPolygon(dome, Paint::radial(sc + Vector2{-8, -24} * s, 48 * s, {lighter(shell, 0.45f), shell, deep}));
    for (Vector2 spot : {P(24, 34), P(44, 24), P(61, 36), P(38, 44), P(14, 50), P(62, 52)})
        shellLayer.fillCircle(spot, 6.3f * s, Paint::radial(spot - Vector2{1.5f, 1.5f} * s, 7 * s, {rgb(0x3A3052), rgb(0x1E1830)}));
    shellLayer.fillRoundedRect(P(8, 50), P(68, 5), 2.5f * s, fade(lighter(shell, 0.3f), 0.6f));
    shellLayer.fillEllipse(P(34, 26), {17 * s, 6.5f * s}, white(0.5f), -12);
    shellLayer.fillCircle(P(16, 36), 2.2f * s, white(0.75f));
    Image mask(img.width, img.height);
    mask.fillPolygon(dome, Color::white());
    shellLayer.clipTo(mask);
    img.blit(shellLayer, 0, 0);
    cartoonEye(img, P(76, 45), 6.4f * s);
    cartoonEye(img, P(89, 46), 5.6f * s);
    img.fillEllipse(P(73, 56), {3.4f * s, 2 * s}, rgb(0xFF8FA3, 0.75f));
    img.strokePolyline(arc(P(85, 54), 3.6f * s, 20, 150, 10), 1.7f * s, rgb(0xFFD6E0));
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.1f, 0.05f, 0.15f, 0.35f));
}

void drawBug0(Image& img) { drawBug(img, rgb(0xF0403C), rgb(0xA3141E)); }
void drawBug1(Image& img) { drawBug(img, rgb(0xFFC531), rgb(0xD97A00)); }
void drawBug2(Image& img) { drawBug(img, rgb(0xA866F0), rgb(0x5621A8)); }

void drawButterfly(Image& img) {
    float s = img.width / 100.0f;  // 100 x 83 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color line = rgb(0x8A2A5E), wingA = rgb(0xFF9ED2), wingB = rgb(0xFF6FA8), lowA = rgb(0xFFC56B);
    struct Wing {
        Vector2 c, r;
        float deg;
        Color inner, outer;
    };
    std::vector<Wing> wings;
    for (float side : {-1.0f, 1.0f}) {
        wings.push_back({P(50 + side * 22, 30), {24 * s, 19 * s}, side * -28, wingA, wingB});
        wings.push_back({P(50 + side * 17, 58), {15 * s, 13 * s}, side * 30, lowA, rgb(0xFF8A3D)});
    }
    for (const Wing& w : wings) img.fillEllipse(w.c, w.r + Vector2{2.2f, 2.2f} * s, line, w.deg);
    for (const Wing& w : wings) {
        img.fillEllipse(w.c, w.r, Paint::radial(P(50, 44), 42 * s, {lighter(w.inner, 0.5f), w.inner, w.outer}), w.deg);
    }
    for (float side : {-1.0f, 1.0f}) {
        img.fillCircle(P(50 + side * 28, 26), 7 * s, white(0.85f));
        img.fillCircle(P(50 + side * 28, 26), 3.6f * s, rgb(0xB0408A));
        img.fillCircle(P(50 + side * 36, 40), 3 * s, white(0.8f));
        img.fillCircle(P(50 + side * 20, 62), 4 * s, white(0.75f));
        img.fillEllipse(P(50 + side * 18, 20), {10 * s, 4 * s}, white(0.4f), side * -28);
    }
    Color body = rgb(0x4A2E4F);
    img.strokePolyline(cubic(P(48, 24), P(44, 12), P(38, 8), P(32, 6), 12), 2.2f * s, body);
    img.strokePolyline(cubic(P(52, 24), P(56, 12), P(62, 8), P(68, 6), 12), 2.2f * s, body);
    img.fillCircle(P(32, 6), 3.2f * s, body);
    img.fillCircle(P(68, 6), 3.2f * s, body);
    img.fillEllipse(P(50, 50), {5.5f * s, 22 * s}, Paint::linear(P(45, 0), P(55, 0), {rgb(0x6E4A74), body}));
    img.fillCircle(P(50, 28), 8 * s, Paint::radial(P(47, 25), 10 * s, {rgb(0x7A5580), body}));
    img.fillCircle(P(47, 27), 2 * s, white());
    img.fillCircle(P(53, 27), 2 * s, white());
    img.dropShadow({0, 1.5f * s}, 3 * s, Color(0.2f, 0.05f, 0.15f, 0.3f));
}

void drawBonusLiana(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 50 * s};
    float R = 33 * s;
    Color deep = rgb(0x1F6B22), vine = rgb(0x4CAF3C), light = rgb(0x9BE36A);
    img.ring(c, R, 11 * s, deep);
    img.ring(c, R, 8 * s, Paint::radial(c, R + 5 * s, {light, vine, vine, deep}));
    // A second strand winds around the first.
    Points twist;
    for (int i = 0; i <= 120; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 120.0f;
        float rr = R + 3.5f * s * std::sin(a * 7);
        twist.push_back(c + Vector2{std::cos(a), std::sin(a)} * rr);
    }
    img.strokePolyline(twist, 3.4f * s, deep, true);
    img.strokePolyline(twist, 2 * s, light, true);
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i) + 15;
        float side = (i % 2 == 0) ? 1.0f : -1.0f;
        Vector2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        Vector2 at = c + dir * (R + side * 9 * s);
        Points leaf = fitted(leafShape(0.45f), at, 9 * s, a + 90 + side * 30);
        Points rim = fitted(leafShape(0.45f), at, 11.5f * s, a + 90 + side * 30);
        img.fillPolygon(rim, deep);
        img.fillPolygon(leaf, Paint::linear(at - dir * (6 * s), at + dir * (6 * s), {light, vine}));
    }
    gloss(img, c - Vector2{0, 8 * s}, R, 0.3f);
    img.dropShadow({0, 2 * s}, 3 * s, Color(0, 0.15f, 0, 0.35f));
}

void drawBonusScore(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 49 * s};
    float r = 44 * s;
    img.fillCircle(c, r, rgb(0xA65A00));
    img.fillCircle(c, r - 3 * s, Paint::radial(c + Vector2{-12, -14} * s, 65 * s, {rgb(0xFFF2A0), rgb(0xFFCC33), rgb(0xE89410)}));
    img.ring(c, r - 10 * s, 3 * s, fade(rgb(0xC87800), 0.7f));
    img.ring(c, r - 8 * s, 1.5f * s, fade(rgb(0xFFF3B0), 0.7f));
    Points star = Image::roundCorners(Image::starPoints(c + Vector2{0, 2.5f * s}, 22 * s, 10 * s, 5), 2 * s);
    embossed(img, star, rgb(0xFFD84A), rgb(0xC06A00), 1.6f * s);
    gloss(img, c, r - 4 * s, 0.7f);
    img.fillStar(c + Vector2{24, -26} * s, 9 * s, 2 * s, 4, white(0.9f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.3f, 0.15f, 0, 0.4f));
}

void drawPot(Image& img) {
    float s = img.width / 120.0f;  // 120 x 90 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color clay = rgb(0xE07F4E), clayDeep = rgb(0xA8482A), line = rgb(0x7A2E17);
    Points body = Image::roundCorners({P(22, 24), P(98, 24), P(88, 84), P(32, 84)}, 7 * s);
    img.strokePolyline(body, 4 * s, line, true);
    img.fillPolygon(body, Paint::linear(P(22, 0), P(98, 0), {lighter(clay, 0.25f), clay, clay, clayDeep}));
    // Shade under the rim and a soft vertical shine make the body round.
    img.fillRoundedRect(P(22, 26), P(76, 8), 3 * s, Paint::linear(P(0, 26), P(0, 34), {fade(clayDeep, 0.8f), fade(clayDeep, 0)}));
    img.fillRoundedRect(P(34, 36), P(8, 40), 4 * s, Paint::linear(P(0, 36), P(0, 76), {white(0.35f), white(0)}));
    img.fillRoundedRect(P(10, 8), P(100, 22), 8 * s, line);
    img.fillRoundedRect(P(12, 10), P(96, 18), 6.5f * s,
                        Paint::linear(P(0, 10), P(0, 28), {lighter(clay, 0.35f), clay, clayDeep}));
    img.fillRoundedRect(P(18, 12), P(70, 4), 2 * s, white(0.4f));
    img.fillEllipse(P(60, 10.5f), {44 * s, 3 * s}, rgb(0x5A3520));
    img.dropShadow({0, 3 * s}, 4 * s, Color(0.2f, 0.08f, 0, 0.4f));
}

// ---- Scenery --------------------------------------------------------------------------

// A fluffy cloud: puffs over a flat base, shaded darker underneath.
void cloud(Image& img, Vector2 c, float w, Color top, Color bottom) {
    float h = w * 0.42f;
    Paint paint = Paint::linear(c - Vector2{0, h * 0.7f}, c + Vector2{0, h * 0.35f}, {top, top, bottom});
    img.fillRoundedRect(c - Vector2{w * 0.5f, h * 0.05f}, {w, h * 0.4f}, h * 0.2f, paint);
    const float puffs[][3] = {{-0.32f, 0.02f, 0.2f}, {-0.12f, -0.15f, 0.27f}, {0.12f, -0.22f, 0.3f},
                              {0.33f, -0.04f, 0.2f}};
    for (const auto& p : puffs) img.fillCircle(c + Vector2{p[0] * w, p[1] * w}, p[2] * w * 0.85f, paint);
}

// Clouds go on their own layer so overlapping puffs fade as one shape; the layer covers
// only the band the clouds sit in, which keeps the blur cheap.
void cloudLayer(Image& sky, int count, float yFrom, float yTo, Color top, Color bottom, float opacity) {
    int top0 = std::max(0, static_cast<int>(yFrom - 0.25f * sky.width));
    int bottom0 = std::min(sky.height, static_cast<int>(yTo + 0.15f * sky.width));
    Image layer(sky.width, std::max(1, bottom0 - top0));
    for (int i = 0; i < count; ++i) {
        float y = lerpf(yFrom, yTo, (static_cast<float>(i) + Random::rangeF(0.1f, 0.9f)) / static_cast<float>(count));
        float w = Random::rangeF(0.25f, 0.45f) * sky.width * (1.1f - 0.5f * y / sky.height);
        float x = Random::rangeF(-0.1f, 1.1f) * sky.width;
        cloud(layer, {x, y - static_cast<float>(top0)}, w, top, bottom);
    }
    layer.boxBlur(2, 2);
    sky.blit(layer, 0, top0, opacity);
}

void drawSkyDay(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x3D9BF0), rgb(0x6DBDF7), rgb(0xA8DAFB), rgb(0xE3F5FF)}));
    img.fillCircle({0.82f * w, 0.08f * h}, 0.55f * w, Paint::radial({0.82f * w, 0.08f * h}, 0.55f * w,
                                                                   {white(0.65f), rgb(0xFFF8D0, 0.25f), white(0)}));
    img.fillCircle({0.82f * w, 0.08f * h}, 0.09f * w, rgb(0xFFFBE6));
    cloudLayer(img, 4, 0.1f * h, 0.45f * h, white(), rgb(0xD5E9F8), 0.5f);
    cloudLayer(img, 5, 0.2f * h, 0.75f * h, white(), rgb(0xDCEBF7), 0.95f);
}

void drawSkySunset(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x4A3A8C), rgb(0xB4528F), rgb(0xFF8A5C), rgb(0xFFD27F)}));
    Vector2 sun{0.35f * w, 0.84f * h};
    img.fillCircle(sun, 0.7f * w, Paint::radial(sun, 0.7f * w, {rgb(0xFFF1B8, 0.8f), rgb(0xFFB36B, 0.3f), rgb(0xFF9A5C, 0)}));
    img.fillCircle(sun, 0.12f * w, Paint::linear(sun - Vector2{0, 0.12f * w}, sun + Vector2{0, 0.12f * w},
                                                 {rgb(0xFFF8D8), rgb(0xFFD27A)}));
    cloudLayer(img, 4, 0.08f * h, 0.4f * h, rgb(0xF7A5C0), rgb(0x8E5A9E), 0.45f);
    cloudLayer(img, 5, 0.3f * h, 0.78f * h, rgb(0xFFC8A8), rgb(0xD77A8F), 0.85f);
}

void drawSkyNight(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x0A0F33), rgb(0x16215C), rgb(0x2B3A80), rgb(0x4A5A9E)}));
    float unit = w / 100.0f;
    for (int i = 0; i < 170; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, 0.85f * h) * Random::rangeF(0.4f, 1.0f)};
        float r = Random::rangeF(0.2f, 0.55f) * unit;
        img.fillCircle(p, r, white(Random::rangeF(0.45f, 1.0f)));
    }
    for (int i = 0; i < 12; ++i) {
        Vector2 p{Random::rangeF(0.05f, 0.95f) * w, Random::rangeF(0.03f, 0.55f) * h};
        float r = Random::rangeF(1.6f, 2.8f) * unit;
        img.fillCircle(p, r * 1.6f, Paint::radial(p, r * 1.6f, {rgb(0xFFF6D0, 0.5f), rgb(0xFFF6D0, 0)}));
        img.fillStar(p, r, 0.22f * r, 4, rgb(0xFFF8E0), 0, 0.05f * r);
    }
    Vector2 moon{0.72f * w, 0.15f * h};
    float mr = 0.085f * w;
    img.fillCircle(moon, 4 * mr, Paint::radial(moon, 4 * mr, {rgb(0xC8D4FF, 0.35f), rgb(0x8898E0, 0.1f), rgb(0x8898E0, 0)}));
    img.fillCircle(moon, mr, Paint::radial(moon + Vector2{-0.3f, -0.3f} * mr, 1.5f * mr, {rgb(0xFFFCEB), rgb(0xFFF0C2), rgb(0xE8D79E)}));
    for (auto [x, y, r] : {std::tuple{-0.3f, -0.1f, 0.2f}, {0.28f, 0.3f, 0.16f}, {0.25f, -0.35f, 0.1f}, {-0.1f, 0.45f, 0.09f}})
        img.fillCircle(moon + Vector2{x, y} * mr, r * mr, rgb(0xE3D08F, 0.6f));
    cloudLayer(img, 4, 0.25f * h, 0.8f * h, rgb(0x5A6AB0), rgb(0x2A3574), 0.3f);
}

// Filled area under a wavy line: y = baseY + sum of sines.
Points ridge(const Image& img, float baseY, std::initializer_list<std::array<float, 3>> waves) {
    Points pts;
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        float x = w * static_cast<float>(i) / steps;
        float y = baseY;
        for (const auto& wv : waves) y += wv[0] * std::sin(x / w * 2 * kPi * wv[1] + wv[2]);
        pts.push_back({x, y});
    }
    pts.push_back({w + 2, h + 2});
    pts.push_back({-2, h + 2});
    return pts;
}

float ridgeY(const Points& ridgePts, float x) {
    for (size_t i = 0; i + 3 < ridgePts.size(); ++i)
        if (ridgePts[i + 1].x >= x) {
            float t = (x - ridgePts[i].x) / std::max(ridgePts[i + 1].x - ridgePts[i].x, 1e-3f);
            return lerpf(ridgePts[i].y, ridgePts[i + 1].y, t);
        }
    return ridgePts.empty() ? 0 : ridgePts[ridgePts.size() - 3].y;
}

// Grass blades along a ridge line.
void grassTufts(Image& img, const Points& edge, int count, float height, Color dark, Color light) {
    for (int i = 0; i < count; ++i) {
        float x = Random::rangeF(0, static_cast<float>(img.width));
        float y = ridgeY(edge, x) + Random::rangeF(0.0f, 0.3f) * height;
        float lean = Random::rangeF(-0.35f, 0.35f) * height;
        float bh = height * Random::rangeF(0.6f, 1.1f), bw = height * 0.14f;
        Color c = mix(dark, light, Random::value());
        img.fillPolygon({{x - bw, y + 1}, {x + lean, y - bh}, {x + bw, y + 1}}, c);
    }
}

void smallFlower(Image& img, Vector2 c, float r, Color petal, Color centre = rgb(0xFFD23A)) {
    for (int i = 0; i < 5; ++i) {
        float a = (72.0f * static_cast<float>(i) - 90) * kDeg2Rad;
        img.fillCircle(c + Vector2{std::cos(a), std::sin(a)} * (r * 0.55f), r * 0.48f, petal);
    }
    img.fillCircle(c, r * 0.38f, centre);
    img.fillCircle(c - Vector2{0.1f, 0.12f} * r, r * 0.13f, white(0.7f));
}

Color randomPetal() {
    const Color petals[] = {rgb(0xFFFFFF), rgb(0xFF8FC7), rgb(0xFFD84A), rgb(0xB48CFF), rgb(0xFF7A6B), rgb(0x8FD0FF)};
    return petals[Random::range(0, 5)];
}

Paint groundPaint(const Image& img, float top, Color a, Color b) {
    return Paint::linear({0, top}, {0, static_cast<float>(img.height)}, {a, b});
}

void drawGroundMeadow(Image& img) {
    float h = static_cast<float>(img.height);
    Points back = ridge(img, 0.4f * h, {{{6, 1.3f, 0.4f}}, {{3, 3.1f, 1.0f}}});
    img.fillPolygon(back, groundPaint(img, 0.3f * h, rgb(0x9BDB6A), rgb(0x6DBB45)));
    Points front = ridge(img, 0.56f * h, {{{7, 1.1f, 2.2f}}, {{3, 2.7f, 0.3f}}});
    img.fillPolygon(front, groundPaint(img, 0.5f * h, rgb(0x6CCB3F), rgb(0x3C8F2A)));
    grassTufts(img, back, 70, 0.06f * h, rgb(0x5FAE3C), rgb(0xB4E67D));
    grassTufts(img, front, 130, 0.09f * h, rgb(0x3E9A2A), rgb(0x9BE063));
    for (int i = 0; i < 14; ++i) {
        float x = Random::rangeF(0, static_cast<float>(img.width));
        smallFlower(img, {x, ridgeY(front, x) + Random::rangeF(0.1f, 0.35f) * h}, 0.02f * h, white(0.95f));
    }
}

void drawGroundFlowers(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Points back = ridge(img, 0.42f * h, {{{5, 1.6f, 1.4f}}, {{2, 4.0f, 0.0f}}});
    img.fillPolygon(back, groundPaint(img, 0.35f * h, rgb(0x8ED35E), rgb(0x5DAF3C)));
    for (int i = 0; i < 40; ++i) {
        float x = Random::rangeF(0, w);
        smallFlower(img, {x, ridgeY(back, x) + Random::rangeF(0.02f, 0.12f) * h}, 0.025f * h, randomPetal());
    }
    Points front = ridge(img, 0.58f * h, {{{6, 1.2f, 0.2f}}, {{3, 3.3f, 2.0f}}});
    img.fillPolygon(front, groundPaint(img, 0.52f * h, rgb(0x63C23C), rgb(0x35852A)));
    grassTufts(img, front, 110, 0.08f * h, rgb(0x3E9A2A), rgb(0x9BE063));
    for (int i = 0; i < 22; ++i) {
        float x = Random::rangeF(0.02f, 0.98f) * w;
        float base = ridgeY(front, x) + Random::rangeF(0.05f, 0.4f) * h;
        float stem = Random::rangeF(0.12f, 0.22f) * h;
        img.line({x, base}, {x + Random::rangeF(-3, 3), base - stem}, 0.012f * h, rgb(0x2F7A24));
        img.fillEllipse({x + 0.03f * h, base - stem * 0.45f}, {0.035f * h, 0.015f * h}, rgb(0x4CAF3C), -30);
        smallFlower(img, {x, base - stem}, Random::rangeF(0.04f, 0.06f) * h, randomPetal());
    }
}

void drawGroundSand(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Points back = ridge(img, 0.45f * h, {{{8, 0.9f, 0.6f}}, {{3, 2.2f, 1.7f}}});
    img.fillPolygon(back, groundPaint(img, 0.35f * h, rgb(0xFBE3A4), rgb(0xEFC878)));
    Points front = ridge(img, 0.62f * h, {{{7, 1.3f, 2.6f}}, {{2, 3.4f, 0.9f}}});
    img.fillPolygon(front, groundPaint(img, 0.55f * h, rgb(0xF4D48C), rgb(0xDDAA5E)));
    // Wind ripples on the dunes.
    for (int i = 0; i < 18; ++i) {
        float x = Random::rangeF(0, w), y = ridgeY(front, x) + Random::rangeF(0.08f, 0.35f) * h;
        float len = Random::rangeF(0.08f, 0.18f) * h;
        img.strokePolyline(arc({x, y + len}, len, 240, 300, 8), 0.012f * h, rgb(0xD9A55A, 0.6f));
    }
    for (int i = 0; i < 16; ++i) {
        float x = Random::rangeF(0, w), y = ridgeY(front, x) + Random::rangeF(0.1f, 0.4f) * h;
        float r = Random::rangeF(0.015f, 0.03f) * h;
        img.fillEllipse({x, y}, {r * 1.4f, r}, Paint::linear({x, y - r}, {x, y + r}, {rgb(0xE8DCCB), rgb(0xA89680)}));
    }
    // A shell and a starfish.
    Vector2 shell{0.25f * w, 0.8f * h};
    for (int i = 0; i < 5; ++i)
        img.fillEllipse(shell + Vector2{(i - 2) * 0.018f * h, 0}, {0.02f * h, 0.06f * h}, rgb(0xFFB8A8), (i - 2) * 18.0f);
    img.fillEllipse(shell + Vector2{0, 0.045f * h}, {0.03f * h, 0.015f * h}, rgb(0xE88F7E));
    Vector2 star{0.72f * w, 0.82f * h};
    img.fillStar(star, 0.085f * h, 0.04f * h, 5, rgb(0xD9603A), 12, 0.015f * h);
    img.fillStar(star, 0.075f * h, 0.034f * h, 5, Paint::radial(star, 0.08f * h, {rgb(0xFFB36B), rgb(0xFF7A45)}), 12, 0.012f * h);
    for (int i = 0; i < 6; ++i) {
        float x = Random::rangeF(0, w);
        float y = ridgeY(back, x) + 0.02f * h;
        for (int k = -2; k <= 2; ++k)
            img.line({x, y}, {x + k * 0.02f * h, y - 0.12f * h + std::abs(k) * 0.02f * h}, 0.01f * h, rgb(0x9DAE4C));
    }
}

void drawGroundSnow(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // Snowy pines behind the drifts.
    for (int i = 0; i < 7; ++i) {
        float x = (static_cast<float>(i) + Random::rangeF(0.1f, 0.9f)) * w / 7.0f;
        float base = 0.5f * h, th = Random::rangeF(0.3f, 0.45f) * h, tw = th * 0.45f;
        for (int k = 0; k < 3; ++k) {
            float top = base - th + k * th * 0.28f, bot = top + th * 0.45f, half = tw * (0.55f + 0.25f * k);
            Points tier = Image::roundCorners({{x, top}, {x + half, bot}, {x - half, bot}}, 0.01f * h);
            img.fillPolygon(tier, Paint::linear({x - half, 0}, {x + half, 0}, {rgb(0x3F8A6E), rgb(0x2A6552)}));
            img.fillPolygon(Image::roundCorners({{x, top}, {x + half * 0.45f, top + (bot - top) * 0.45f},
                                                 {x - half * 0.45f, top + (bot - top) * 0.45f}}, 0.008f * h),
                            rgb(0xF4FAFF));
        }
    }
    Points back = ridge(img, 0.5f * h, {{{7, 1.2f, 1.2f}}, {{3, 2.9f, 0.4f}}});
    img.fillPolygon(back, groundPaint(img, 0.42f * h, rgb(0xF6FBFF), rgb(0xCFE2F5)));
    Points front = ridge(img, 0.66f * h, {{{8, 1.0f, 2.9f}}, {{3, 3.1f, 1.4f}}});
    img.fillPolygon(front, groundPaint(img, 0.58f * h, rgb(0xFFFFFF), rgb(0xBCD6F0)));
    // A blue shadow line under each drift's crest keeps white on white readable.
    Points crest(front.begin(), front.end() - 2);
    for (Vector2& p : crest) p.y += 0.012f * h;
    img.strokePolyline(crest, 0.01f * h, rgb(0x9BBEE6, 0.6f));
    for (int i = 0; i < 30; ++i) {
        float x = Random::rangeF(0, w), y = ridgeY(front, x) + Random::rangeF(0.05f, 0.3f) * h;
        img.fillStar({x, y}, Random::rangeF(0.012f, 0.024f) * h, 0.004f * h, 4, white(0.95f));
    }
}

void boulder(Image& img, Vector2 c, float r, float seedAngle) {
    Points pts;
    for (int i = 0; i < 9; ++i) {
        float a = (static_cast<float>(i) * 40.0f + seedAngle) * kDeg2Rad;
        float rr = r * (0.85f + 0.15f * std::sin(static_cast<float>(i) * 2.3f + seedAngle));
        pts.push_back(c + Vector2{std::cos(a) * rr * 1.25f, std::sin(a) * rr * 0.8f});
    }
    for (Vector2& p : pts) p.y = std::min(p.y, c.y + r * 0.45f);
    pts = Image::roundCorners(pts, r * 0.3f);
    img.fillPolygon(pts, Paint::linear(c - Vector2{r * 0.6f, r}, c + Vector2{r * 0.6f, r * 0.5f},
                                       {rgb(0xC9CDD6), rgb(0x9AA0AE), rgb(0x6E7484)}));
    img.fillEllipse(c - Vector2{r * 0.35f, r * 0.35f}, {r * 0.45f, r * 0.18f}, white(0.35f), -15);
    img.fillEllipse(c + Vector2{r * 0.3f, r * 0.1f}, {r * 0.15f, r * 0.1f}, rgb(0x5B6272, 0.4f));
}

void drawGroundRocks(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Points back = ridge(img, 0.46f * h, {{{6, 1.4f, 0.8f}}, {{3, 3.3f, 2.2f}}});
    img.fillPolygon(back, groundPaint(img, 0.4f * h, rgb(0x9CC46A), rgb(0x7A9E50)));
    for (int i = 0; i < 6; ++i) {
        float x = (static_cast<float>(i) + Random::rangeF(0.2f, 0.8f)) * w / 6.0f;
        boulder(img, {x, ridgeY(back, x) + 0.04f * h}, Random::rangeF(0.1f, 0.18f) * h, Random::rangeF(0, 40));
    }
    Points front = ridge(img, 0.64f * h, {{{5, 1.2f, 1.9f}}, {{3, 3.0f, 0.7f}}});
    img.fillPolygon(front, groundPaint(img, 0.58f * h, rgb(0xB08A64), rgb(0x7E5D43)));
    Points grassEdge(front.begin(), front.end() - 2);
    img.strokePolyline(grassEdge, 0.04f * h, rgb(0x7DB04D));
    grassTufts(img, front, 60, 0.07f * h, rgb(0x5E9A3A), rgb(0x9BD063));
    for (int i = 0; i < 5; ++i) {
        float x = (static_cast<float>(i) + Random::rangeF(0.2f, 0.8f)) * w / 5.0f;
        boulder(img, {x, ridgeY(front, x) + Random::rangeF(0.12f, 0.25f) * h}, Random::rangeF(0.06f, 0.12f) * h,
                Random::rangeF(0, 40));
    }
    for (int i = 0; i < 30; ++i) {
        float x = Random::rangeF(0, w), y = ridgeY(front, x) + Random::rangeF(0.08f, 0.35f) * h;
        img.fillEllipse({x, y}, {0.02f * h, 0.012f * h}, rgb(0x8E7058, 0.8f));
    }
}

void fallenLeaf(Image& img, Vector2 c, float len, float deg, Color col) {
    Points leaf = fitted(leafShape(0.5f), c, len * 0.5f, deg);
    img.fillPolygon(leaf, Paint::linear(c - Vector2{len, len} * 0.5f, c + Vector2{len, len} * 0.5f, {lighter(col, 0.25f), darker(col, 0.2f)}));
    float a = deg * kDeg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    img.line(c - d * (len * 0.42f), c + d * (len * 0.4f), std::max(0.8f, len * 0.04f), fade(darker(col, 0.3f), 0.45f));
}

void drawGroundAutumn(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const Color leaves[] = {rgb(0xE8542E), rgb(0xF28C28), rgb(0xF7C236), rgb(0xC0392B), rgb(0xB5651D)};
    Points back = ridge(img, 0.44f * h, {{{6, 1.1f, 2.4f}}, {{3, 2.6f, 0.2f}}});
    img.fillPolygon(back, groundPaint(img, 0.38f * h, rgb(0xD9A050), rgb(0xB77A35)));
    for (int i = 0; i < 40; ++i) {
        float x = Random::rangeF(0, w);
        fallenLeaf(img, {x, ridgeY(back, x) + Random::rangeF(0.0f, 0.15f) * h}, Random::rangeF(0.05f, 0.08f) * h,
                   Random::rangeF(0, 360), leaves[Random::range(0, 4)]);
    }
    Points front = ridge(img, 0.62f * h, {{{6, 1.4f, 0.5f}}, {{2, 3.6f, 1.1f}}});
    img.fillPolygon(front, groundPaint(img, 0.55f * h, rgb(0xC7843A), rgb(0x8A5528)));
    for (int i = 0; i < 90; ++i) {
        float x = Random::rangeF(0, w);
        fallenLeaf(img, {x, ridgeY(front, x) + Random::rangeF(0.0f, 0.38f) * h}, Random::rangeF(0.07f, 0.12f) * h,
                   Random::rangeF(0, 360), leaves[Random::range(0, 4)]);
    }
}

void drawGroundPond(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Points bank = ridge(img, 0.5f * h, {{{6, 1.0f, 1.5f}}});
    img.fillPolygon(bank, groundPaint(img, 0.4f * h, rgb(0x8FD35E), rgb(0x4E9A34)));
    Vector2 pc{0.5f * w, 0.76f * h};
    Vector2 pr{0.4f * w, 0.2f * h};
    img.fillEllipse(pc, pr + Vector2{0.012f * h, 0.012f * h}, rgb(0xC9B27A));
    img.fillEllipse(pc, pr, Paint::linear(pc - Vector2{0, pr.y}, pc + Vector2{0, pr.y}, {rgb(0x7FD3F0), rgb(0x3A9BD0), rgb(0x2A78B8)}));
    for (int i = 0; i < 6; ++i) {
        Vector2 rp = pc + Vector2{Random::rangeF(-0.3f, 0.3f) * w, Random::rangeF(-0.1f, 0.12f) * h};
        img.strokePolyline(arc(rp, 0.05f * h, 200, 340, 10), 0.008f * h, white(0.5f));
    }
    for (int i = 0; i < 5; ++i) {
        Vector2 lp = pc + Vector2{(static_cast<float>(i) - 2) * 0.15f * w + Random::rangeF(-8, 8), Random::rangeF(-0.08f, 0.1f) * h};
        float lr = Random::rangeF(0.045f, 0.07f) * h;
        float notch = Random::rangeF(0, 360);
        Points pad = concat({{lp}, arc(lp, lr, notch + 25, notch + 335, 28)});
        for (Vector2& p : pad) p.y = lp.y + (p.y - lp.y) * 0.55f;
        img.fillPolygon(pad, Paint::linear(lp - Vector2{0, lr}, lp + Vector2{0, lr}, {rgb(0x7FCC52), rgb(0x3F8F2C)}));
        if (i == 1 || i == 3) {
            Vector2 fl = lp - Vector2{0, 0.02f * h};
            for (int k = 0; k < 6; ++k)
                img.fillEllipse(fl + Vector2{(k - 2.5f) * 0.012f * h, 0}, {0.012f * h, 0.035f * h}, rgb(0xFF9ECB), (k - 2.5f) * 22.0f);
            img.fillCircle(fl + Vector2{0, 0.01f * h}, 0.012f * h, rgb(0xFFE066));
        }
    }
    // Reeds and cattails on the banks.
    for (float x : {0.04f * w, 0.08f * w, 0.11f * w, 0.9f * w, 0.93f * w, 0.97f * w}) {
        float base = ridgeY(bank, x) + 0.3f * h, top = base - Random::rangeF(0.4f, 0.55f) * h;
        img.line({x, base}, {x + 0.01f * h, top}, 0.015f * h, rgb(0x4E8A32));
        img.fillRoundedRect({x - 0.012f * h, top + 0.02f * h}, {0.034f * h, 0.12f * h}, 0.017f * h, rgb(0x7A4A2A));
        img.fillEllipse({x + 0.04f * h, base - 0.15f * h}, {0.08f * h, 0.012f * h}, rgb(0x5FA83E), -60);
    }
    grassTufts(img, bank, 70, 0.07f * h, rgb(0x4A9A32), rgb(0xA8E070));
}

void mushroom(Image& img, Vector2 base, float size, Color cap) {
    float sw = size * 0.22f, sh = size * 0.55f;
    img.fillRoundedRect(base - Vector2{sw * 0.5f, sh}, {sw, sh}, sw * 0.4f,
                        Paint::linear(base - Vector2{sw * 0.5f, 0}, base + Vector2{sw * 0.5f, 0}, {rgb(0xFFF8E8), rgb(0xE3D2B8)}));
    Vector2 cc = base - Vector2{0, sh * 0.95f};
    Points capShape = concat({arc(cc, size * 0.5f, 180, 360, 24), {cc + Vector2{size * 0.5f, size * 0.06f}, cc + Vector2{-size * 0.5f, size * 0.06f}}});
    capShape = Image::roundCorners(capShape, size * 0.06f);
    img.fillPolygon(capShape, Paint::radial(cc - Vector2{size * 0.15f, size * 0.3f}, size * 0.7f, {lighter(cap, 0.3f), cap, darker(cap, 0.3f)}));
    for (auto [x, y, r] : {std::tuple{-0.25f, -0.15f, 0.08f}, {0.05f, -0.32f, 0.07f}, {0.28f, -0.12f, 0.06f}, {0.0f, -0.08f, 0.05f}})
        img.fillCircle(cc + Vector2{x, y} * size, r * size, white(0.92f));
    img.fillEllipse(cc - Vector2{size * 0.18f, size * 0.3f}, {size * 0.14f, size * 0.05f}, white(0.45f), -25);
}

void drawGroundMushrooms(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Points back = ridge(img, 0.44f * h, {{{7, 1.3f, 0.1f}}, {{3, 3.0f, 1.6f}}});
    img.fillPolygon(back, groundPaint(img, 0.38f * h, rgb(0x86C95A), rgb(0x5A9A3E)));
    for (int i = 0; i < 6; ++i) {
        float x = Random::rangeF(0, w);
        mushroom(img, {x, ridgeY(back, x) + 0.06f * h}, Random::rangeF(0.1f, 0.14f) * h,
                 Random::range(0, 1) ? rgb(0xE8453C) : rgb(0xF29A38));
    }
    Points front = ridge(img, 0.62f * h, {{{6, 1.1f, 1.0f}}, {{3, 2.8f, 2.9f}}});
    img.fillPolygon(front, groundPaint(img, 0.55f * h, rgb(0x5DBB3A), rgb(0x347F28)));
    grassTufts(img, front, 90, 0.08f * h, rgb(0x3E9A2A), rgb(0x9BE063));
    const float spots[] = {0.1f, 0.27f, 0.45f, 0.63f, 0.8f, 0.93f};
    for (float f : spots) {
        float x = f * w + Random::rangeF(-10, 10);
        mushroom(img, {x, ridgeY(front, x) + Random::rangeF(0.15f, 0.3f) * h}, Random::rangeF(0.16f, 0.26f) * h,
                 Random::range(0, 2) ? rgb(0xE8453C) : rgb(0xB066E0));
    }
}

void drawGroundHills(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    struct Layer {
        float base, amp, freq, phase;
        Color top, bottom;
    };
    const Layer layers[] = {{0.25f * h, 14, 1.2f, 0.3f, rgb(0xB9E6A4), rgb(0x98D488)},
                            {0.42f * h, 12, 1.6f, 2.1f, rgb(0x8FD46A), rgb(0x6FBF55)},
                            {0.58f * h, 10, 1.1f, 4.0f, rgb(0x67C24A), rgb(0x4AA53A)},
                            {0.74f * h, 8, 1.4f, 1.2f, rgb(0x4CB03A), rgb(0x2F8A2A)}};
    for (int li = 0; li < 4; ++li) {
        const Layer& l = layers[li];
        Points hill = ridge(img, l.base, {{{l.amp, l.freq, l.phase}}, {{l.amp * 0.3f, l.freq * 2.7f, l.phase * 1.7f}}});
        img.fillPolygon(hill, groundPaint(img, l.base - l.amp, l.top, l.bottom));
        Points crest(hill.begin(), hill.end() - 2);
        for (Vector2& p : crest) p.y += 0.01f * h;
        img.strokePolyline(crest, 0.012f * h, fade(lighter(l.top, 0.4f), 0.7f));
        if (li == 0 || li == 1) {
            for (int t = 0; t < 6; ++t) {
                float x = Random::rangeF(0, w), y = ridgeY(hill, x) + 0.01f * h;
                float tr = (li == 0 ? 0.035f : 0.05f) * h;
                img.line({x, y}, {x, y - tr * 1.5f}, tr * 0.3f, rgb(0x7A5A3A));
                img.fillCircle({x, y - tr * 1.8f}, tr, Paint::radial({x - tr * 0.3f, y - tr * 2.1f}, tr * 1.4f,
                                                                    {lighter(l.bottom, 0.1f), darker(l.bottom, 0.25f)}));
            }
        }
    }
    for (int i = 0; i < 20; ++i) smallFlower(img, {Random::rangeF(0, w), Random::rangeF(0.82f, 0.97f) * h}, 0.02f * h, randomPetal());
}

void drawGroundFence(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // Bushes behind the fence.
    for (int i = 0; i < 9; ++i) {
        float x = (static_cast<float>(i) + 0.5f) * w / 9.0f + Random::rangeF(-10, 10);
        float r = Random::rangeF(0.14f, 0.2f) * h;
        for (int k = -1; k <= 1; ++k) {
            Vector2 c{x + k * r * 0.7f, 0.42f * h - (k == 0 ? r * 0.3f : 0)};
            img.fillCircle(c, r * (k == 0 ? 1.0f : 0.8f), Paint::radial(c - Vector2{r * 0.3f, r * 0.4f}, r * 1.4f, {rgb(0x6CC24A), rgb(0x3F8F33)}));
        }
        if (i % 2 == 0) smallFlower(img, {x, 0.36f * h}, 0.03f * h, randomPetal());
    }
    float railTop = 0.42f * h, railBottom = 0.62f * h;
    Paint wood = Paint::linear({0, 0.2f * h}, {0, 0.8f * h}, {rgb(0xFFFFFF), rgb(0xE9E3D8)});
    Color line = rgb(0x9A8B78);
    img.fillRoundedRect({-4, railTop - 0.02f * h}, {w + 8, 0.06f * h}, 0.02f * h, line);
    img.fillRoundedRect({-4, railTop - 0.012f * h}, {w + 8, 0.044f * h}, 0.02f * h, wood);
    img.fillRoundedRect({-4, railBottom - 0.02f * h}, {w + 8, 0.06f * h}, 0.02f * h, line);
    img.fillRoundedRect({-4, railBottom - 0.012f * h}, {w + 8, 0.044f * h}, 0.02f * h, wood);
    float pw = 0.1f * h, gap = 0.06f * h;
    for (float x = 0.02f * h; x < w; x += pw + gap) {
        Points post = Image::roundCorners({{x, 0.3f * h}, {x + pw * 0.5f, 0.22f * h}, {x + pw, 0.3f * h}, {x + pw, 0.8f * h}, {x, 0.8f * h}}, 0.015f * h);
        img.strokePolyline(post, 0.012f * h, line, true);
        img.fillPolygon(post, wood);
        img.fillRoundedRect({x + pw * 0.15f, 0.3f * h}, {pw * 0.18f, 0.45f * h}, pw * 0.09f, white(0.6f));
    }
    Points lawn = ridge(img, 0.72f * h, {{{4, 1.3f, 0.6f}}, {{2, 3.7f, 2.0f}}});
    img.fillPolygon(lawn, groundPaint(img, 0.68f * h, rgb(0x6ACB42), rgb(0x3A8E2C)));
    grassTufts(img, lawn, 140, 0.09f * h, rgb(0x3E9A2A), rgb(0xA0E46A));
    for (int i = 0; i < 12; ++i) {
        float x = Random::rangeF(0, w);
        smallFlower(img, {x, ridgeY(lawn, x) + Random::rangeF(0.05f, 0.2f) * h}, 0.03f * h, randomPetal());
    }
}

void drawDropRain(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    float r = w * 0.4f;
    img.fillPolygon({{w * 0.5f, 0}, {w * 0.5f + r, h - r}, {w * 0.5f - r, h - r}},
                    Paint::linear({0, 0}, {0, h}, {rgb(0xDDEFFF, 0), rgb(0xDDEFFF, 0.6f), rgb(0xEAF5FF, 0.9f)}));
    img.fillCircle({w * 0.5f, h - r - 0.5f}, r, rgb(0xEAF5FF, 0.9f));
}

void drawDropSnow(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    img.fillCircle(c, r, Paint::radial(c, r, {white(0.9f), white(0.55f), white(0)}));
    for (int i = 0; i < 3; ++i) {
        float a = (60.0f * static_cast<float>(i) + 90) * kDeg2Rad;
        Vector2 d{std::cos(a) * r * 0.75f, std::sin(a) * r * 0.75f};
        img.line(c - d, c + d, r * 0.14f, white(0.95f));
    }
    img.fillCircle(c, r * 0.28f, white());
}

void drawSplashRain(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Color water = rgb(0xE3F2FF, 0.85f);
    img.fillEllipse({w * 0.5f, h * 0.85f}, {w * 0.42f, h * 0.12f}, rgb(0xE3F2FF, 0.35f));
    img.strokePolyline(arc({w * 0.5f, h * 1.05f}, w * 0.3f, 205, 335, 20), h * 0.08f, water);
    for (auto [x, y, r] : {std::tuple{0.18f, 0.45f, 0.05f}, {0.35f, 0.2f, 0.06f}, {0.55f, 0.12f, 0.055f},
                            {0.72f, 0.28f, 0.05f}, {0.86f, 0.5f, 0.04f}})
        img.fillCircle({x * w, y * h}, r * w, water);
}

void drawSplashSnow(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    for (auto [x, y, r] : {std::tuple{0.3f, 0.78f, 0.12f}, {0.5f, 0.72f, 0.15f}, {0.7f, 0.8f, 0.11f},
                            {0.2f, 0.5f, 0.05f}, {0.42f, 0.35f, 0.06f}, {0.62f, 0.3f, 0.05f}, {0.82f, 0.52f, 0.045f}})
        img.fillCircle({x * w, y * h}, r * w * 0.5f, white(0.95f));
    img.fillEllipse({w * 0.5f, h * 0.88f}, {w * 0.35f, h * 0.1f}, white(0.9f));
    img.boxBlur(1, 1);
}

// ---- Characters -----------------------------------------------------------------------
// Chubby sitting animals, 130 x 150 design units. Every body piece carries its own outline so
// overlapping parts stay readable.

const Color kCharLine = rgb(0x4A2F2A);

// Fur shading: lit from the upper left.
Paint fur(Vector2 c, float r, Color base) {
    return Paint::radial(c - Vector2{0.35f, 0.45f} * r, 1.6f * r, {lighter(base, 0.3f), base, darker(base, 0.18f)});
}

void outlinedEllipse(Image& img, Vector2 c, Vector2 r, const Paint& paint, float lw, float degrees = 0) {
    img.fillEllipse(c, r + Vector2{lw, lw}, kCharLine, degrees);
    img.fillEllipse(c, r, paint, degrees);
}

void outlinedPolygon(Image& img, const Points& pts, const Paint& paint, float lw) {
    img.strokePolyline(pts, 2 * lw, kCharLine, true);
    img.fillPolygon(pts, paint);
}

void blush(Image& img, Vector2 c, float spread, float size, Color tint = rgb(0xFF7F8F, 0.5f)) {
    for (float side : {-1.0f, 1.0f}) img.fillEllipse(c + Vector2{side * spread, 0}, {size, size * 0.6f}, tint);
}

// Small "w" mouth under a nose.
void catMouth(Image& img, Vector2 c, float size, float lw) {
    img.strokePolyline(arc(c + Vector2{-size * 0.5f, 0}, size * 0.5f, 0, 150, 10), lw, kCharLine);
    img.strokePolyline(arc(c + Vector2{size * 0.5f, 0}, size * 0.5f, 30, 180, 10), lw, kCharLine);
}

void groundShadow(Image& img, Vector2 c, float w) {
    img.fillEllipse(c, {w, w * 0.14f}, Paint::radial(c, w, {Color(0.1f, 0.05f, 0.1f, 0.3f), Color(0.1f, 0.05f, 0.1f, 0)}));
}

void drawCharSquirrel(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color coat = rgb(0xD9823B), cream = rgb(0xFFE6C2), tailC = rgb(0xC96A2B);
    groundShadow(img, P(68, 144), 46 * s);
    Points tail = concat({cubic(P(78, 132), P(128, 128), P(132, 60), P(112, 30), 20),
                          cubic(P(112, 30), P(100, 12), P(76, 18), P(82, 34), 10),
                          cubic(P(82, 34), P(104, 40), P(110, 84), P(76, 112), 16)});
    tail = Image::roundCorners(tail, 4 * s);
    outlinedPolygon(img, tail, Paint::linear(P(80, 20), P(125, 120), {lighter(tailC, 0.3f), tailC, darker(tailC, 0.15f)}), lw);
    img.strokePolyline(cubic(P(96, 116), P(118, 100), P(116, 56), P(100, 36), 16), 5 * s, fade(lighter(tailC, 0.45f), 0.7f));
    for (float side : {-1.0f, 1.0f}) {
        Points ear = Image::roundCorners({P(65 + side * 14, 36), P(65 + side * 26, 8), P(65 + side * 34, 40)}, 4 * s);
        outlinedPolygon(img, ear, fur(P(65 + side * 25, 22), 14 * s, coat), lw);
        img.fillPolygon(Image::roundCorners({P(65 + side * 19, 34), P(65 + side * 26, 16), P(65 + side * 30, 36)}, 2 * s),
                        rgb(0xF7B7A3));
    }
    outlinedEllipse(img, P(65, 110), P(30, 30), fur(P(65, 110), 30 * s, coat), lw);
    img.fillEllipse(P(65, 116), P(19, 22), cream);
    outlinedEllipse(img, P(49, 138), P(13, 7), fur(P(49, 138), 13 * s, coat), lw);
    outlinedEllipse(img, P(81, 138), P(13, 7), fur(P(81, 138), 13 * s, coat), lw);
    // An acorn held in both paws.
    outlinedEllipse(img, P(65, 108), P(9, 10), Paint::radial(P(62, 105), 12 * s, {rgb(0xE9B26A), rgb(0xB97A3A)}), lw);
    outlinedEllipse(img, P(65, 99), P(11, 5), Paint::linear(P(0, 94), P(0, 104), {rgb(0x9A6636), rgb(0x6E4424)}), lw);
    img.line(P(65, 94), P(67, 89), 2.4f * s, kCharLine);
    outlinedEllipse(img, P(54, 108), P(6, 6), fur(P(54, 108), 6 * s, coat), lw);
    outlinedEllipse(img, P(76, 108), P(6, 6), fur(P(76, 108), 6 * s, coat), lw);
    outlinedEllipse(img, P(65, 62), P(34, 31), fur(P(65, 62), 34 * s, coat), lw);
    img.fillEllipse(P(65, 77), P(19, 13), cream);
    cartoonEye(img, P(51, 59), 7 * s);
    cartoonEye(img, P(79, 59), 7 * s);
    img.fillEllipse(P(65, 70), P(4.5f, 3.2f), kCharLine);
    catMouth(img, P(65, 75), 7 * s, 1.8f * s);
    blush(img, P(65, 72), 22 * s, 6 * s);
}

void drawCharPanda(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color whiteFur = rgb(0xFAF7F2), black = rgb(0x3A3440);
    groundShadow(img, P(65, 144), 46 * s);
    // Bamboo behind the right arm.
    img.line(P(86, 136), P(112, 40), 10 * s, kCharLine);
    img.line(P(86, 136), P(112, 40), 6 * s, Paint::linear(P(84, 0), P(92, 0), {rgb(0x9BE06A), rgb(0x4E9A34)}));
    for (float t : {0.25f, 0.5f, 0.75f}) {
        Vector2 k = Vector2::lerp(P(86, 136), P(112, 40), t);
        img.line(k - Vector2{4.5f, 1} * s, k + Vector2{4.5f, 1} * s, 2 * s, rgb(0x3D7A2A));
    }
    for (float deg : {-30.0f, 20.0f}) {
        Vector2 at = Vector2::lerp(P(86, 136), P(112, 40), 0.8f) + Vector2{deg < 0 ? -8.0f : 9.0f, -4} * s;
        Points leaf = fitted(leafShape(0.35f), at, 7 * s, deg);
        outlinedPolygon(img, leaf, rgb(0x6CC24A), lw * 0.7f);
    }
    outlinedEllipse(img, P(38, 34), P(12, 12), black, lw);
    outlinedEllipse(img, P(92, 34), P(12, 12), black, lw);
    outlinedEllipse(img, P(65, 112), P(31, 30), fur(P(65, 112), 31 * s, whiteFur), lw);
    outlinedEllipse(img, P(47, 136), P(15, 10), fur(P(47, 136), 15 * s, black), lw);
    outlinedEllipse(img, P(83, 136), P(15, 10), fur(P(83, 136), 15 * s, black), lw);
    img.fillEllipse(P(47, 138), P(7, 5), rgb(0x6A6070));
    img.fillEllipse(P(83, 138), P(7, 5), rgb(0x6A6070));
    outlinedEllipse(img, P(38, 108), P(10, 17), fur(P(38, 108), 17 * s, black), lw, 25);
    outlinedEllipse(img, P(92, 104), P(10, 17), fur(P(92, 104), 17 * s, black), lw, -35);
    outlinedEllipse(img, P(65, 64), P(37, 32), fur(P(65, 64), 37 * s, whiteFur), lw);
    img.fillEllipse(P(50, 65), P(10, 13), black, 35);
    img.fillEllipse(P(80, 65), P(10, 13), black, -35);
    cartoonEye(img, P(51, 64), 5.5f * s, {0.15f, 0.05f});
    cartoonEye(img, P(79, 64), 5.5f * s, {0.15f, 0.05f});
    img.fillPolygon(Image::roundCorners({P(59, 74), P(71, 74), P(65, 80)}, 2 * s), black);
    catMouth(img, P(65, 82), 6 * s, 1.8f * s);
    blush(img, P(65, 78), 25 * s, 5.5f * s);
}

void drawCharFrog(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color green = rgb(0x5DBB3C), belly = rgb(0xDDF6A8);
    groundShadow(img, P(65, 144), 50 * s);
    outlinedEllipse(img, P(34, 128), P(17, 12), fur(P(34, 128), 17 * s, green), lw, -20);
    outlinedEllipse(img, P(96, 128), P(17, 12), fur(P(96, 128), 17 * s, green), lw, 20);
    outlinedEllipse(img, P(65, 112), P(33, 28), fur(P(65, 112), 33 * s, green), lw);
    img.fillEllipse(P(65, 118), P(22, 18), Paint::linear(P(0, 100), P(0, 136), {lighter(belly, 0.4f), belly}));
    for (float side : {-1.0f, 1.0f})
        for (int toe = -1; toe <= 1; ++toe)
            outlinedEllipse(img, P(65 + side * (14 + toe * 6.5f + 6), 140), P(4.5f, 3.5f), rgb(0x7FD15A), lw * 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        outlinedEllipse(img, P(65 + side * 23, 44), P(15, 15), fur(P(65 + side * 23, 44), 15 * s, green), lw);
    }
    outlinedEllipse(img, P(65, 70), P(43, 28), fur(P(65, 70), 43 * s, green), lw);
    for (float side : {-1.0f, 1.0f}) {
        img.fillEllipse(P(65 + side * 23, 46), P(15, 12), fur(P(65 + side * 23, 44), 15 * s, green));
        cartoonEye(img, P(65 + side * 23, 44), 9.5f * s, {0.1f * side + 0.05f, 0.1f});
    }
    img.strokePolyline(arc(P(65, 56), 26 * s, 50, 130, 20), 2.4f * s, kCharLine);
    img.fillCircle(P(58, 64), 1.6f * s, darker(green, 0.4f));
    img.fillCircle(P(72, 64), 1.6f * s, darker(green, 0.4f));
    blush(img, P(65, 76), 30 * s, 7 * s, rgb(0xFF9EC0, 0.75f));
    for (Vector2 spot : {P(40, 100), P(88, 96), P(92, 116)}) img.fillCircle(spot, 3 * s, darker(green, 0.15f));
}

void drawCharBunny(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color coat = rgb(0xF4EEF4), pink = rgb(0xFFB7C9);
    groundShadow(img, P(65, 144), 44 * s);
    outlinedEllipse(img, P(95, 126), P(10, 10), white(), lw);
    outlinedEllipse(img, P(50, 30), P(10, 27), fur(P(50, 30), 27 * s, coat), lw, -12);
    outlinedEllipse(img, P(82, 30), P(10, 27), fur(P(82, 30), 27 * s, coat), lw, 14);
    img.fillEllipse(P(50, 32), P(5, 19), pink, -12);
    img.fillEllipse(P(82, 32), P(5, 19), pink, 14);
    outlinedEllipse(img, P(65, 116), P(28, 26), fur(P(65, 116), 28 * s, coat), lw);
    img.fillEllipse(P(65, 120), P(17, 18), white(0.9f));
    outlinedEllipse(img, P(47, 140), P(15, 6), fur(P(47, 140), 15 * s, coat), lw);
    outlinedEllipse(img, P(83, 140), P(15, 6), fur(P(83, 140), 15 * s, coat), lw);
    // A carrot in the paws.
    Points carrot = Image::roundCorners({P(58, 100), P(72, 100), P(65, 128)}, 3 * s);
    for (float deg : {-25.0f, 0.0f, 25.0f})
        outlinedEllipse(img, P(65 + deg * 0.2f, 94), P(3, 7), rgb(0x5DBB3C), lw * 0.7f, deg);
    outlinedPolygon(img, carrot, Paint::linear(P(58, 0), P(72, 0), {rgb(0xFFA94D), rgb(0xF07A1F)}), lw);
    img.line(P(61, 108), P(66, 107), 1.5f * s, rgb(0xC85A10));
    img.line(P(63, 116), P(67, 115), 1.5f * s, rgb(0xC85A10));
    outlinedEllipse(img, P(55, 108), P(6, 6), fur(P(55, 108), 6 * s, coat), lw);
    outlinedEllipse(img, P(75, 108), P(6, 6), fur(P(75, 108), 6 * s, coat), lw);
    outlinedEllipse(img, P(65, 70), P(33, 29), fur(P(65, 70), 33 * s, coat), lw);
    cartoonEye(img, P(52, 68), 6.5f * s, {0.1f, 0.1f}, rgb(0x5A2E4A));
    cartoonEye(img, P(78, 68), 6.5f * s, {0.1f, 0.1f}, rgb(0x5A2E4A));
    img.fillPolygon(Image::roundCorners({P(61, 77), P(69, 77), P(65, 82)}, 1.5f * s), rgb(0xF27C99));
    catMouth(img, P(65, 84), 6 * s, 1.8f * s);
    img.fillRoundedRect(P(61.5f, 86), P(7, 6), 1.5f * s, white());
    img.line(P(65, 86), P(65, 92), 1 * s, rgb(0xD0C8D0));
    blush(img, P(65, 80), 22 * s, 6 * s);
}

void drawCharCat(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color coat = rgb(0xF4A259), cream = rgb(0xFFE9CC), stripe = rgb(0xD9782E);
    groundShadow(img, P(65, 144), 46 * s);
    Points tail = cubic(P(84, 132), P(124, 134), P(122, 84), P(108, 66), 24);
    img.strokePolyline(tail, 11 * s + 2 * lw, kCharLine);
    img.strokePolyline(tail, 11 * s, Paint::linear(P(100, 60), P(110, 140), {lighter(coat, 0.2f), coat}));
    img.strokePolyline({tail[18], tail[19]}, 11.5f * s, stripe);
    img.strokePolyline({tail[12], tail[13]}, 11.5f * s, stripe);
    for (float side : {-1.0f, 1.0f}) {
        Points ear = Image::roundCorners({P(65 + side * 12, 40), P(65 + side * 28, 12), P(65 + side * 36, 48)}, 4 * s);
        outlinedPolygon(img, ear, fur(P(65 + side * 26, 30), 16 * s, coat), lw);
        img.fillPolygon(Image::roundCorners({P(65 + side * 18, 38), P(65 + side * 27, 20), P(65 + side * 31, 42)}, 2 * s), rgb(0xFFB7B0));
    }
    outlinedEllipse(img, P(65, 114), P(28, 28), fur(P(65, 114), 28 * s, coat), lw);
    img.fillEllipse(P(65, 120), P(16, 18), cream);
    outlinedEllipse(img, P(54, 138), P(9, 7), fur(P(54, 138), 9 * s, cream), lw);
    outlinedEllipse(img, P(76, 138), P(9, 7), fur(P(76, 138), 9 * s, cream), lw);
    outlinedEllipse(img, P(65, 66), P(36, 31), fur(P(65, 66), 36 * s, coat), lw);
    for (float dx : {-9.0f, 0.0f, 9.0f})
        img.line(P(65 + dx, 38), P(65 + dx * 0.8f, 48 - std::fabs(dx) * 0.3f), 3.2f * s, stripe);
    img.fillEllipse(P(65, 80), P(17, 11), cream);
    cartoonEye(img, P(50, 64), 7.5f * s, {0.1f, 0.1f}, rgb(0x2F6B3A));
    cartoonEye(img, P(80, 64), 7.5f * s, {0.1f, 0.1f}, rgb(0x2F6B3A));
    img.fillPolygon(Image::roundCorners({P(60, 74), P(70, 74), P(65, 79)}, 1.6f * s), rgb(0xF27C8A));
    catMouth(img, P(65, 81), 7 * s, 1.8f * s);
    for (float side : {-1.0f, 1.0f})
        for (float k : {-1.0f, 1.0f})
            img.line(P(65 + side * 20, 78 + k * 2), P(65 + side * 40, 75 + k * 6), 1.3f * s, fade(kCharLine, 0.7f));
    blush(img, P(65, 76), 24 * s, 5.5f * s);
}

void drawCharFox(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color coat = rgb(0xF07A2A), cream = rgb(0xFFF3E2), dark = rgb(0x5A3528);
    groundShadow(img, P(65, 144), 48 * s);
    Points tail = concat({cubic(P(80, 134), P(120, 138), P(134, 100), P(120, 60), 20),
                          cubic(P(120, 60), P(110, 80), P(100, 100), P(80, 116), 14)});
    tail = Image::roundCorners(tail, 5 * s);
    outlinedPolygon(img, tail, Paint::linear(P(90, 130), P(122, 62), {coat, coat, lighter(coat, 0.2f)}), lw);
    Image tip(img.width, img.height);
    tip.fillCircle(P(122, 62), 18 * s, cream);
    Image tailMask(img.width, img.height);
    tailMask.fillPolygon(tail, Color::white());
    tip.clipTo(tailMask);
    img.blit(tip, 0, 0);
    for (float side : {-1.0f, 1.0f}) {
        Points ear = Image::roundCorners({P(65 + side * 10, 40), P(65 + side * 30, 6), P(65 + side * 38, 48)}, 4 * s);
        const Points& e = ear;
        outlinedPolygon(img, e, fur(P(65 + side * 28, 28), 18 * s, coat), lw);
        img.fillPolygon(Image::roundCorners({P(65 + side * 17, 38), P(65 + side * 29, 16), P(65 + side * 33, 42)}, 2 * s), cream);
        Image tipLayer(img.width, img.height);
        tipLayer.fillCircle(P(65 + side * 30, 8), 9 * s, dark);
        Image earMask(img.width, img.height);
        earMask.fillPolygon(e, Color::white());
        tipLayer.clipTo(earMask);
        img.blit(tipLayer, 0, 0);
    }
    outlinedEllipse(img, P(65, 114), P(28, 28), fur(P(65, 114), 28 * s, coat), lw);
    img.fillEllipse(P(65, 112), P(15, 20), cream);
    outlinedEllipse(img, P(53, 138), P(10, 7), fur(P(53, 138), 10 * s, dark), lw);
    outlinedEllipse(img, P(77, 138), P(10, 7), fur(P(77, 138), 10 * s, dark), lw);
    outlinedEllipse(img, P(65, 66), P(35, 30), fur(P(65, 66), 35 * s, coat), lw);
    // White cheeks meeting at the chin.
    Image cheeks(img.width, img.height);
    cheeks.fillEllipse(P(47, 80), P(20, 13), cream, 15);
    cheeks.fillEllipse(P(83, 80), P(20, 13), cream, -15);
    Image headMask(img.width, img.height);
    headMask.fillEllipse(P(65, 66), P(35, 30), Color::white());
    cheeks.clipTo(headMask);
    img.blit(cheeks, 0, 0);
    cartoonEye(img, P(50, 62), 6.5f * s, {0.1f, 0.1f}, rgb(0x3A2418));
    cartoonEye(img, P(80, 62), 6.5f * s, {0.1f, 0.1f}, rgb(0x3A2418));
    img.fillEllipse(P(65, 76), P(5, 3.6f), rgb(0x2A1E1E));
    img.fillCircle(P(63.5f, 75), 1.2f * s, white(0.8f));
    catMouth(img, P(65, 81), 6 * s, 1.8f * s);
    blush(img, P(65, 74), 26 * s, 5.5f * s);
}

void drawCharOwl(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color coat = rgb(0x9A6A45), belly = rgb(0xF6E2BD), wing = rgb(0x7D5232);
    groundShadow(img, P(65, 144), 44 * s);
    for (float side : {-1.0f, 1.0f}) {
        Points tuft = Image::roundCorners({P(65 + side * 18, 36), P(65 + side * 36, 10), P(65 + side * 40, 44)}, 3 * s);
        outlinedPolygon(img, tuft, fur(P(65 + side * 32, 26), 14 * s, coat), lw);
    }
    outlinedEllipse(img, P(65, 86), P(44, 56), fur(P(65, 80), 50 * s, coat), lw);
    // Belly feathers in rows of little scallops.
    img.fillEllipse(P(65, 110), P(25, 28), belly);
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k <= 1; ++k) {
            float x = 65 + k * 11 + (row % 2) * 5.5f - 2.75f, y = 98 + row * 12;
            if (std::fabs(x - 65) > 20 - row * 2) continue;
            img.strokePolyline(arc(P(x, y), 5 * s, 20, 160, 10), 1.8f * s, rgb(0xC99A6A));
        }
    outlinedEllipse(img, P(24, 100), P(11, 25), fur(P(24, 100), 25 * s, wing), lw, 12);
    outlinedEllipse(img, P(106, 100), P(11, 25), fur(P(106, 100), 25 * s, wing), lw, -12);
    for (float side : {-1.0f, 1.0f}) {
        Vector2 e = P(65 + side * 17, 60);
        outlinedEllipse(img, e, P(17, 17), Paint::radial(e, 17 * s, {rgb(0xFFF8E8), rgb(0xF4E0BA)}), lw * 0.8f);
        img.fillCircle(e, 12 * s, rgb(0xFFC23A));
        cartoonEye(img, e, 10 * s, {0.05f, 0.05f}, rgb(0x2A1E1E));
    }
    img.fillPolygon(Image::roundCorners({P(59, 72), P(71, 72), P(65, 84)}, 2 * s), rgb(0x6A3A1A));
    img.fillPolygon(Image::roundCorners({P(60, 72), P(70, 72), P(65, 82)}, 2 * s),
                    Paint::linear(P(0, 72), P(0, 82), {rgb(0xFFC05A), rgb(0xF08A1F)}));
    for (float side : {-1.0f, 1.0f})
        for (int toe = -1; toe <= 1; ++toe)
            outlinedEllipse(img, P(65 + side * 14 + toe * 4.5f, 142), P(3, 4.5f), rgb(0xF7A83A), lw * 0.7f);
    blush(img, P(65, 78), 30 * s, 5 * s);
}

void finishCharacter(Image& img) {
    float s = img.width / 130.0f;
    img.dropShadow({0, 1.5f * s}, 3 * s, Color(0.15f, 0.05f, 0.05f, 0.25f));
}

void drawChar1(Image& img) { drawCharSquirrel(img); finishCharacter(img); }
void drawChar2(Image& img) { drawCharPanda(img); finishCharacter(img); }
void drawChar3(Image& img) { drawCharFrog(img); finishCharacter(img); }
void drawChar4(Image& img) { drawCharBunny(img); finishCharacter(img); }
void drawChar5(Image& img) { drawCharCat(img); finishCharacter(img); }
void drawChar6(Image& img) { drawCharFox(img); finishCharacter(img); }
void drawChar7(Image& img) { drawCharOwl(img); finishCharacter(img); }

// ---- Interface ------------------------------------------------------------------------

void drawPanel(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    float s = w / 600.0f;  // 600 x 400 design units
    Vector2 tl{8 * s, 6 * s}, size{w - 16 * s, h - 18 * s};
    float radius = 40 * s, border = 22 * s;
    Color wood = rgb(0xC98A4B), woodDeep = rgb(0x8E5527), line = rgb(0x6A3A1A);
    img.strokeRoundedRect(tl, size, radius, border + 4 * s, line);
    img.strokeRoundedRect(tl + Vector2{2.5f, 2.5f} * s, size - Vector2{5, 5} * s, radius - 2.5f * s, border,
                          Paint::linear(tl, tl + Vector2{0, size.y}, {lighter(wood, 0.25f), wood, woodDeep}));
    // Wood grain: faint long strokes along the frame.
    for (int i = 0; i < 14; ++i) {
        float y = tl.y + 6 * s + Random::rangeF(0, 1) * (size.y - 12 * s);
        float x0 = tl.x + Random::rangeF(0.05f, 0.5f) * size.x, x1 = x0 + Random::rangeF(0.2f, 0.45f) * size.x;
        img.line({x0, y}, {x1, y + Random::rangeF(-2, 2) * s}, 1.4f * s, fade(woodDeep, 0.35f));
    }
    img.strokeRoundedRect(tl + Vector2{3, 3} * s, size - Vector2{6, 6} * s, radius - 3 * s, 3 * s, white(0.3f));
    Vector2 itl = tl + Vector2{border, border}, isz = size - Vector2{2 * border, 2 * border};
    float ir = radius - border * 0.6f;
    img.strokeRoundedRect(itl - Vector2{2, 2} * s, isz + Vector2{4, 4} * s, ir + 2 * s, 4 * s, fade(line, 0.8f));
    img.fillRoundedRect(itl, isz, ir, Paint::radial(itl + Vector2{isz.x * 0.5f, isz.y * 0.35f}, isz.x * 0.65f,
                                                   {rgb(0xFFFBEF), rgb(0xFFF3DA), rgb(0xF5E2BC)}));
    // Inner shadow below the top edge of the frame.
    img.fillRoundedRect(itl, {isz.x, 18 * s}, ir, Paint::linear(itl, itl + Vector2{0, 18 * s}, {Color(0.4f, 0.2f, 0.05f, 0.25f), Color(0.4f, 0.2f, 0.05f, 0)}));
    // Leaves on the top corners.
    for (float side : {-1.0f, 1.0f}) {
        Vector2 corner{side < 0 ? tl.x + 30 * s : tl.x + size.x - 30 * s, tl.y + 26 * s};
        for (float deg : {0.0f, 45.0f, 90.0f}) {
            float d = side < 0 ? deg + 180 : -deg;
            Vector2 dir{std::cos(d * kDeg2Rad), std::sin(d * kDeg2Rad)};
            Vector2 at = corner + dir * (16 * s);
            img.fillPolygon(fitted(leafShape(0.42f), at, 14 * s, d), rgb(0x2E6B22));
            img.fillPolygon(fitted(leafShape(0.42f), at, 11 * s, d), Paint::linear(at - dir * (15 * s), at + dir * (15 * s), {rgb(0x8EE05A), rgb(0x4CAF3C)}));
            img.line(at - dir * (11 * s), at + dir * (10 * s), 1.4f * s, rgb(0x3A8A2A, 0.7f));
        }
        img.fillCircle(corner, 8 * s, rgb(0xC9700A));
        img.fillCircle(corner, 6.5f * s, Paint::radial(corner - Vector2{2, 2} * s, 9 * s, {rgb(0xFFF3A0), rgb(0xFFC83A)}));
    }
    img.dropShadow({0, 5 * s}, 8 * s, Color(0.2f, 0.1f, 0.02f, 0.4f));
}

// Glossy pill with a darker lip underneath; `pressed` sinks it onto the lip.
void glossyButton(Image& img, Color top, Color bottom, Color lip, bool pressed) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    float unit = h / 90.0f;
    float lipH = 8 * unit, margin = 5 * unit;
    Vector2 tl{margin, margin + (pressed ? lipH * 0.75f : 0)};
    Vector2 size{w - 2 * margin, h - 2 * margin - lipH};
    float r = size.y * 0.42f;
    Color line = darker(lip, 0.35f);
    if (!pressed) {
        img.fillRoundedRect(tl + Vector2{0, lipH}, size, r, line);
        img.fillRoundedRect(tl + Vector2{2 * unit, lipH}, size - Vector2{4, 2} * unit, r, lip);
    } else {
        img.fillRoundedRect(tl + Vector2{0, lipH * 0.25f}, size, r, line);
    }
    img.fillRoundedRect(tl, size, r, line);
    Vector2 itl = tl + Vector2{2.5f, 2.5f} * unit, isz = size - Vector2{5, 5} * unit;
    img.fillRoundedRect(itl, isz, r - 2.5f * unit, Paint::linear(itl, itl + Vector2{0, isz.y}, {top, mix(top, bottom, 0.55f), bottom}));
    if (pressed) {
        img.fillRoundedRect(itl, {isz.x, isz.y * 0.5f}, r - 2.5f * unit,
                            Paint::linear(itl, itl + Vector2{0, isz.y * 0.4f}, {Color(0, 0.1f, 0, 0.35f), Color(0, 0.1f, 0, 0)}));
    } else {
        Vector2 gtl = itl + Vector2{isz.y * 0.3f, 3 * unit};
        Vector2 gsz{isz.x - isz.y * 0.6f, isz.y * 0.42f};
        img.fillRoundedRect(gtl, gsz, gsz.y * 0.5f, Paint::linear(gtl, gtl + Vector2{0, gsz.y}, {white(0.7f), white(0.12f)}));
        img.fillCircle(itl + Vector2{isz.y * 0.32f, isz.y * 0.3f}, 3.5f * unit, white(0.8f));
        img.dropShadow({0, 3 * unit}, 5 * unit, Color(0, 0.1f, 0, 0.35f));
    }
}

void drawButton(Image& img) { glossyButton(img, rgb(0x9BEA5F), rgb(0x3FA52E), rgb(0x2E7F22), false); }
void drawButtonPressed(Image& img) { glossyButton(img, rgb(0x6FC544), rgb(0x2E8A24), rgb(0x2E7F22), true); }

void drawButtonRound(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 46 * s};
    float r = 42 * s;
    Color line = rgb(0x1F5A17);
    img.fillCircle(c + Vector2{0, 5 * s}, r, line);
    img.fillCircle(c + Vector2{0, 5 * s}, r - 2.5f * s, rgb(0x2E7F22));
    img.fillCircle(c, r, line);
    img.fillCircle(c, r - 2.5f * s, Paint::linear(c - Vector2{0, r}, c + Vector2{0, r}, {rgb(0x9BEA5F), rgb(0x5CC23E), rgb(0x3FA52E)}));
    img.fillEllipse(c - Vector2{0, 0.45f * r}, {0.62f * r, 0.36f * r},
                    Paint::linear(c - Vector2{0, 0.8f * r}, c - Vector2{0, 0.1f * r}, {white(0.65f), white(0.1f)}));
    img.fillCircle(c + Vector2{-0.55f, -0.3f} * r, 3 * s, white(0.8f));
    img.dropShadow({0, 2.5f * s}, 4 * s, Color(0, 0.1f, 0, 0.35f));
}

void goldStar(Image& img, Vector2 c, float r) {
    float s = r / 46.0f;
    img.fillStar(c, 46 * s, 23 * s, 5, rgb(0xB5630A), 0, 6 * s);
    img.fillStar(c, 42 * s, 20.5f * s, 5,
                 Paint::linear(c - Vector2{0, 42 * s}, c + Vector2{0, 40 * s}, {rgb(0xFFF3A0), rgb(0xFFCB2E), rgb(0xF59A0B)}), 0, 5 * s);
    img.fillStar(c + Vector2{0, 1 * s}, 24 * s, 12 * s, 5, Paint::radial(c, 24 * s, {rgb(0xFFF8C8, 0.9f), rgb(0xFFE36A, 0.2f)}), 0, 3 * s);
    Image shine(img.width, img.height);
    shine.fillEllipse(c + Vector2{-12, -16} * s, {22 * s, 12 * s}, white(0.55f), -30);
    Image mask(img.width, img.height);
    mask.fillStar(c, 42 * s, 20.5f * s, 5, Color::white(), 0, 5 * s);
    shine.clipTo(mask);
    img.blit(shine, 0, 0);
    img.fillStar(c + Vector2{-14, -12} * s, 7 * s, 1.6f * s, 4, white(0.9f));
}

void drawStarOn(Image& img) {
    float s = img.width / 100.0f;
    goldStar(img, {50 * s, 52 * s}, 46 * s);
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.35f, 0.18f, 0, 0.35f));
}

void drawStarOff(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 52 * s};
    img.fillStar(c, 46 * s, 23 * s, 5, rgb(0x474B63), 0, 6 * s);
    img.fillStar(c, 42 * s, 20.5f * s, 5, Paint::linear(c - Vector2{0, 42 * s}, c + Vector2{0, 40 * s}, {rgb(0x6B7090), rgb(0x8A90AE)}), 0, 5 * s);
    // Pressed-in look: shadow along the upper inner edge.
    Image inner(img.width, img.height);
    inner.fillStar(c, 42 * s, 20.5f * s, 5, Color(0.1f, 0.1f, 0.2f, 0.5f), 0, 5 * s);
    Image hole(img.width, img.height);
    hole.fillStar(c + Vector2{0, 4 * s}, 40 * s, 19.5f * s, 5, Color::white(), 0, 5 * s);
    for (size_t i = 3; i < inner.pixels.size(); i += 4) inner.pixels[i] = static_cast<uint8_t>(inner.pixels[i] * (255 - hole.pixels[i]) / 255);
    inner.boxBlur(std::max(1, static_cast<int>(1.5f * s)), 2);
    Image mask(img.width, img.height);
    mask.fillStar(c, 42 * s, 20.5f * s, 5, Color::white(), 0, 5 * s);
    inner.clipTo(mask);
    img.blit(inner, 0, 0);
    img.dropShadow({0, 1.5f * s}, 2 * s, white(0.25f));
}

void drawScorebarBack(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fillRoundedRect({0, 0}, {w, h}, h * 0.5f, rgb(0x3A2A4A, 0.75f));
    img.fillRoundedRect({2, 2}, {w - 4, h - 4}, h * 0.5f - 2, Paint::linear({0, 0}, {0, h}, {rgb(0x1E1428, 0.8f), rgb(0x4A3A5E, 0.6f)}));
    img.strokeRoundedRect({0, 0}, {w, h}, h * 0.5f, 1.5f, white(0.35f));
}

void drawScorebarFill(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fillRoundedRect({2, 2}, {w - 4, h - 4}, h * 0.5f - 2, Paint::linear({0, 2}, {0, h - 2}, {rgb(0xFFF07A), rgb(0xFFC93A), rgb(0xF59A1B)}));
    img.fillRoundedRect({h * 0.3f, h * 0.18f}, {w - h * 0.6f, h * 0.28f}, h * 0.14f, white(0.55f));
}

void drawTopbar(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    float s = h / 160.0f;
    float bottom = h - 16 * s;
    Color line = rgb(0x236B1E);
    img.fillRoundedRect({-60 * s, -60 * s}, {w + 120 * s, bottom + 60 * s}, 54 * s, line);
    img.fillRoundedRect({-60 * s, -60 * s}, {w + 120 * s, bottom + 60 * s - 4 * s}, 50 * s,
                        Paint::linear({0, 0}, {0, bottom}, {rgb(0x9BE36A), rgb(0x6CCB45), rgb(0x45A935)}));
    // Faint leaves printed on the bar.
    Image leaves(img.width, img.height);
    for (int i = 0; i < 26; ++i) {
        Vector2 at{Random::rangeF(0, w), Random::rangeF(10 * s, bottom - 20 * s)};
        leaves.fillPolygon(fitted(leafShape(0.4f), at, Random::rangeF(10, 16) * s, Random::rangeF(0, 360)), white(0.09f));
    }
    img.blit(leaves, 0, 0);
    img.fillRoundedRect({20 * s, 8 * s}, {w - 40 * s, 36 * s}, 18 * s, Paint::linear({0, 8 * s}, {0, 44 * s}, {white(0.35f), white(0)}));
    img.fillRoundedRect({-60 * s, bottom - 16 * s}, {w + 120 * s, 12 * s}, 6 * s, rgb(0x2E8A24, 0.5f));
    img.dropShadow({0, 5 * s}, 8 * s, Color(0, 0.15f, 0, 0.4f));
}

// A white glyph with a dark outline and shadow, readable on any background.
void finishGlyph(Image& img, float s) {
    img.outline(3.5f * s, rgb(0x2F4A6E));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0, 0.05f, 0.15f, 0.35f));
}

void drawIconLife(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 52 * s};
    Points outer = fitted(heartShape(), c, 84 * s);
    Points inner = fitted(heartShape(), c + Vector2{0, 0.5f * s}, 76 * s);
    img.fillPolygon(outer, rgb(0x9E1424));
    img.fillPolygon(inner, Paint::radial(c + Vector2{-14, -18} * s, 70 * s, {rgb(0xFF8A9A), rgb(0xF03A4E), rgb(0xC41A30)}));
    img.fillEllipse(c + Vector2{-17, -16} * s, {12 * s, 7 * s}, white(0.6f), -40);
    img.fillCircle(c + Vector2{-26, -4} * s, 3.2f * s, white(0.75f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.3f, 0, 0.05f, 0.35f));
}

void drawIconGem(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Points outline{P(28, 16), P(72, 16), P(92, 38), P(50, 90), P(8, 38)};
    img.strokePolyline(outline, 6 * s, rgb(0x0D5A8A), true);
    // Facets, each shaded by how it faces the light.
    img.fillPolygon({P(28, 16), P(72, 16), P(92, 38), P(8, 38)}, Paint::linear(P(0, 16), P(0, 38), {rgb(0xB8F4FF), rgb(0x6AD8F7)}));
    img.fillPolygon({P(8, 38), P(34, 38), P(50, 90)}, rgb(0x2FA8E0));
    img.fillPolygon({P(34, 38), P(66, 38), P(50, 90)}, Paint::linear(P(0, 38), P(0, 90), {rgb(0x5CCFF5), rgb(0x1E8FD0)}));
    img.fillPolygon({P(66, 38), P(92, 38), P(50, 90)}, rgb(0x1679B8));
    img.fillPolygon({P(28, 16), P(40, 16), P(34, 38), P(8, 38)}, rgb(0xD8FAFF, 0.7f));
    img.fillPolygon({P(50, 16), P(60, 16), P(66, 38), P(50, 38)}, white(0.35f));
    img.strokePolyline({P(8, 38), P(92, 38)}, 1.5f * s, white(0.6f));
    img.fillStar(P(30, 26), 9 * s, 2 * s, 4, white(0.95f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0, 0.15f, 0.3f, 0.35f));
}

// Digits and signs for icons, as strokes in a 100-unit box.
void drawPlusFive(Image& img, Vector2 at, float size, float lw, const Paint& paint) {
    float k = size / 100.0f;
    auto P = [&](float x, float y) { return at + Vector2{x * k, y * k}; };
    img.line(P(0, 50), P(34, 50), lw, paint);
    img.line(P(17, 33), P(17, 67), lw, paint);
    Points five{P(90, 14), P(56, 14), P(52, 46)};
    Points bowl = arc(P(66, 62), 21 * k, -120, 150, 24);
    five.insert(five.end(), bowl.begin(), bowl.end());
    img.strokePolyline(five, lw, paint);
}

void drawIconBoostFive(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 50 * s};
    glossySphere(img, c, 46 * s, rgb(0x2E8BFF), rgb(0x1645B5), 2.4f * s);
    Image glyph(img.width, img.height);
    drawPlusFive(glyph, {12 * s, 14 * s}, 76 * s, 11 * s, white());
    glyph.outline(3.5f * s, rgb(0x123A7A));
    img.blit(glyph, 0, 0);
    img.dropShadow({0, 2 * s}, 3 * s, Color(0, 0.05f, 0.2f, 0.35f));
}

void drawIconBoostRainbow(Image& img) {
    drawBallRainbow(img);
    float s = img.width / 100.0f;
    img.fillStar({80 * s, 18 * s}, 14 * s, 3 * s, 4, white());
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.1f, 0, 0.2f, 0.35f));
}

void drawIconBoostFire(Image& img) {
    drawBallFire(img);
    float s = img.width / 100.0f;
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.3f, 0.05f, 0, 0.35f));
}

void drawIconLock(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Points shackle = arc(P(50, 42), 20 * s, 180, 360, 24);
    shackle.insert(shackle.begin(), P(30, 52));
    shackle.push_back(P(70, 52));
    img.strokePolyline(shackle, 13 * s, rgb(0x4A5266));
    img.strokePolyline(shackle, 8 * s, Paint::linear(P(30, 0), P(70, 0), {rgb(0xE9EEF5), rgb(0xA9B3C4)}));
    img.fillRoundedRect(P(16, 44), P(68, 48), 10 * s, rgb(0x8A4A0A));
    img.fillRoundedRect(P(19, 47), P(62, 42), 8 * s, Paint::linear(P(0, 47), P(0, 89), {rgb(0xFFE36A), rgb(0xFFC12E), rgb(0xE08A10)}));
    img.fillRoundedRect(P(24, 50), P(52, 10), 5 * s, white(0.4f));
    img.fillCircle(P(50, 64), 6.5f * s, rgb(0x6A3A0A));
    img.fillRoundedRect(P(47, 64), P(6, 14), 3 * s, rgb(0x6A3A0A));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.2f, 0.1f, 0, 0.35f));
}

void drawIconSound(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    img.fillPolygon(Image::roundCorners({P(14, 38), P(30, 38), P(52, 18), P(52, 82), P(30, 62), P(14, 62)}, 4 * s), white());
    img.strokePolyline(arc(P(54, 50), 16 * s, -45, 45, 14), 7 * s, white());
    img.strokePolyline(arc(P(54, 50), 30 * s, -50, 50, 20), 7 * s, white());
    finishGlyph(img, s);
}

void drawIconMusic(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    img.fillEllipse(P(30, 74), P(14, 10), white(), -20);
    img.fillEllipse(P(72, 66), P(14, 10), white(), -20);
    img.line(P(42, 72), P(42, 22), 7 * s, white());
    img.line(P(84, 64), P(84, 14), 7 * s, white());
    img.fillPolygon({P(38.5f, 18), P(87.5f, 8), P(87.5f, 24), P(38.5f, 34)}, white());
    finishGlyph(img, s);
}

void drawIconClose(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 48 * s};
    img.fillCircle(c, 44 * s, rgb(0x8E1020));
    img.fillCircle(c, 40 * s, Paint::linear(c - Vector2{0, 40 * s}, c + Vector2{0, 40 * s}, {rgb(0xFF7A7A), rgb(0xF03A3A), rgb(0xC81E28)}));
    img.fillEllipse(c - Vector2{0, 20 * s}, {26 * s, 14 * s}, Paint::linear(c - Vector2{0, 34 * s}, c - Vector2{0, 6 * s}, {white(0.6f), white(0.05f)}));
    float k = 16 * s;
    img.line(c + Vector2{-k, -k}, c + Vector2{k, k}, 12 * s, rgb(0x8E1020));
    img.line(c + Vector2{k, -k}, c + Vector2{-k, k}, 12 * s, rgb(0x8E1020));
    img.line(c + Vector2{-k, -k}, c + Vector2{k, k}, 8 * s, white());
    img.line(c + Vector2{k, -k}, c + Vector2{-k, k}, 8 * s, white());
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.3f, 0, 0, 0.35f));
}

// Small copies of the game's balls for the mode pictures.
Image smallPicture(void (*draw)(Image&), int size) {
    Image img(size, size);
    draw(img);
    return img;
}

// A framed little sky card that the mode pictures draw their scene on.
void modeCard(Image& img, Color top, Color bottom) {
    float w = static_cast<float>(img.width), s = w / 100.0f;
    img.fillRoundedRect({3 * s, 3 * s}, {94 * s, 93 * s}, 12 * s, rgb(0x6A3A1A));
    img.fillRoundedRect({4.5f * s, 4.5f * s}, {91 * s, 90 * s}, 11 * s, rgb(0xF5E2BC));
    img.fillRoundedRect({8 * s, 8 * s}, {84 * s, 83 * s}, 8 * s, Paint::linear({0, 8 * s}, {0, 91 * s}, {top, bottom}));
}

void shooterHint(Image& img, Vector2 from, Vector2 to, const Image& ball, float ballSize) {
    float s = img.width / 100.0f;
    Vector2 d = to - from;
    for (int i = 1; i < 7; ++i) img.fillCircle(from + d * (static_cast<float>(i) / 7.0f), 1.1f * s, white(0.9f));
    img.blitScaled(ball, from - Vector2{ballSize, ballSize} * 0.5f, {ballSize, ballSize});
}

void drawModeVertical(Image& img) {
    float s = img.width / 100.0f;
    modeCard(img, rgb(0x7CC8F8), rgb(0xD9F1FF));
    void (*balls[])(Image&) = {drawBallRed, drawBallBlue, drawBallGreen, drawBallYellow, drawBallViolet};
    int px = static_cast<int>(std::ceil(9.5f * s));
    std::vector<Image> small;
    for (auto* fn : balls) small.push_back(smallPicture(fn, px));
    Image star = smallPicture(drawTargetStar, px);
    img.fillRoundedRect({8 * s, 8 * s}, {84 * s, 6 * s}, 3 * s, Paint::linear({0, 8 * s}, {0, 14 * s}, {rgb(0xC98A4B), rgb(0x8E5527)}));
    const int depth[] = {5, 4, 5, 3, 4, 5, 4, 3};
    float d = 9.5f * s;
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < depth[col]; ++row) {
            float x = 14 * s + col * d + (row % 2) * d * 0.5f;
            if (x > 88 * s) continue;
            float y = 18.5f * s + row * d * 0.87f;
            const Image& b = small[(col * 3 + row * 2) % 5];
            img.blitScaled(b, {x - d * 0.5f, y - d * 0.5f}, {d, d});
            if (row == 0 && col % 2 == 0) img.blitScaled(star, {x - d * 0.42f, y - d * 0.45f}, {d * 0.84f, d * 0.84f});
        }
    shooterHint(img, {50 * s, 82 * s}, {50 * s, 62 * s}, small[1], d * 1.1f);
}

void drawModeRounded(Image& img) {
    float s = img.width / 100.0f;
    modeCard(img, rgb(0x9BE07A), rgb(0xE6F8D0));
    void (*balls[])(Image&) = {drawBallRed, drawBallBlue, drawBallGreen, drawBallYellow, drawBallViolet};
    int px = static_cast<int>(std::ceil(8.6f * s));
    std::vector<Image> small;
    for (auto* fn : balls) small.push_back(smallPicture(fn, px));
    Vector2 c{50 * s, 42 * s};
    float d = 8.6f * s;
    int k = 0;
    for (int row = -4; row <= 4; ++row)
        for (int col = -5; col <= 5; ++col) {
            Vector2 p = c + Vector2{(static_cast<float>(col) + (row % 2 != 0 ? 0.5f : 0.0f)) * d, row * d * 0.87f};
            float dist = (p - c).magnitude();
            if (dist > 3.6f * d || dist < 1.1f * d) continue;
            img.blitScaled(small[(k++ * 7 + row + 20) % 5], p - Vector2{d, d} * 0.5f, {d, d});
        }
    Image flower = smallPicture(drawBallCenterball, static_cast<int>(std::ceil(21 * s)));
    img.blitScaled(flower, c - Vector2{10.5f, 10.5f} * s, {21 * s, 21 * s});
    shooterHint(img, {50 * s, 84 * s}, {50 * s, 74 * s}, small[3], d * 1.1f);
}

void drawPerfect(Image& img) {
    float w = static_cast<float>(img.width), s = w / 300.0f;  // 300 x 100 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color deep = rgb(0xB01E45), line = rgb(0x6E0E2A);
    for (float side : {-1.0f, 1.0f}) {
        auto X = [&](float x) { return 150 + side * x; };
        Points tail{P(X(96), 44), P(X(148), 46), P(X(132), 66), P(X(148), 88), P(X(96), 86)};
        img.strokePolyline(tail, 4 * s, line, true);
        img.fillPolygon(tail, Paint::linear(P(0, 44), P(0, 88), {rgb(0xE04A6A), deep}));
        // The fold where the band turns back into the tail.
        img.fillPolygon({P(X(112), 66), P(X(112), 86), P(X(96), 86), P(X(96), 70)}, rgb(0x7A1030));
    }
    // Main band, bowed upwards in the middle.
    Points band = concat({cubic(P(38, 30), P(100, 10), P(200, 10), P(262, 30), 28),
                          cubic(P(262, 72), P(200, 52), P(100, 52), P(38, 72), 28)});
    img.strokePolyline(band, 5 * s, line, true);
    img.fillPolygon(band, Paint::linear(P(0, 14), P(0, 70), {rgb(0xFF8AA5), rgb(0xF24A70), rgb(0xD22A55)}));
    Points topEdge = cubic(P(43, 34), P(102, 15), P(198, 15), P(257, 34), 28);
    Points lowEdge = cubic(P(43, 67), P(102, 48), P(198, 48), P(257, 67), 28);
    img.strokePolyline(topEdge, 2.5f * s, rgb(0xFFD84A));
    img.strokePolyline(lowEdge, 2.5f * s, rgb(0xFFD84A));
    Points shine = concat({cubic(P(52, 33), P(108, 18), P(192, 18), P(248, 33), 20),
                           cubic(P(248, 40), P(192, 26), P(108, 26), P(52, 40), 20)});
    img.fillPolygon(shine, white(0.3f));
    img.dropShadow({0, 3 * s}, 4 * s, Color(0.3f, 0, 0.1f, 0.35f));
}

void drawLogoFlower(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    for (float side : {-1.0f, 1.0f}) {
        Vector2 at = P(50 + side * 27, 76);
        float deg = side < 0 ? 200 : -20;
        img.fillPolygon(fitted(leafShape(0.42f), at, 15 * s, deg), rgb(0x2E6B22));
        img.fillPolygon(fitted(leafShape(0.42f), at, 12.5f * s, deg), Paint::linear(P(50, 70), at, {rgb(0x4CAF3C), rgb(0x9BE36A)}));
        img.line(P(50, 80), at + Vector2{side * 14, -5} * s, 1.6f * s, rgb(0x2E8A24, 0.8f));
    }
    Vector2 c = P(50, 45);
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i) - 67.5f;
        Vector2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        img.fillEllipse(c + dir * (26 * s), {20 * s, 12 * s}, rgb(0x8A2A6E), a);
        img.fillEllipse(c + dir * (26 * s), {18.5f * s, 10.5f * s}, Paint::radial(c, 46 * s, {rgb(0xB04A9A), rgb(0xD77ACB)}), a);
    }
    drawFlower(img, c, 28 * s, rgb(0xFF9ED2), rgb(0xE0408F), 8);
    for (auto [x, y, r] : {std::tuple{12.0f, 18.0f, 6.0f}, {88.0f, 14.0f, 5.0f}, {90.0f, 62.0f, 4.0f}})
        img.fillStar(P(x, y), r * s, r * 0.22f * s, 4, white());
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.25f, 0.05f, 0.2f, 0.35f));
}

void drawMapNode(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 47 * s};
    img.fillCircle(c + Vector2{0, 5 * s}, 44 * s, rgb(0x2A5E7A));
    img.fillCircle(c, 44 * s, rgb(0x2A5E7A));
    img.fillCircle(c, 41 * s, Paint::linear(c - Vector2{0, 41 * s}, c + Vector2{0, 41 * s}, {white(), rgb(0xE3EEF5)}));
    img.fillCircle(c, 32 * s, rgb(0x2A7FA8));
    img.fillCircle(c, 30 * s, Paint::radial(c + Vector2{-8, -10} * s, 44 * s, {rgb(0x8FE0FF), rgb(0x3BB0E8), rgb(0x1E7FC0)}));
    img.fillEllipse(c - Vector2{0, 15 * s}, {19 * s, 10 * s}, Paint::linear(c - Vector2{0, 25 * s}, c - Vector2{0, 5 * s}, {white(0.6f), white(0.05f)}));
    img.dropShadow({0, 3 * s}, 4 * s, Color(0, 0.1f, 0.1f, 0.35f));
}

void drawMapPath(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.45f};
    float r = img.width * 0.36f;
    img.fillCircle(c + Vector2{0, r * 0.2f}, r, rgb(0x9A6A3A, 0.6f));
    img.fillCircle(c, r, rgb(0x9A6A3A));
    img.fillCircle(c, r * 0.78f, Paint::radial(c - Vector2{r, r} * 0.3f, r * 1.2f, {rgb(0xFFFBEA), rgb(0xF5DFAF)}));
}

void tree(Image& img, Vector2 base, float size) {
    img.fillEllipse(base + Vector2{0, size * 0.05f}, {size * 0.55f, size * 0.14f}, Color(0, 0.2f, 0, 0.25f));
    img.fillRoundedRect(base - Vector2{size * 0.09f, size * 0.5f}, {size * 0.18f, size * 0.52f}, size * 0.05f, rgb(0x8A5A32));
    for (auto [x, y, r] : {std::tuple{-0.28f, -0.75f, 0.36f}, {0.28f, -0.75f, 0.36f}, {0.0f, -1.0f, 0.42f}})
        img.fillCircle(base + Vector2{x, y} * size, r * size,
                       Paint::radial(base + Vector2{x - 0.12f, y - 0.15f} * size, r * size * 1.4f, {rgb(0x8EDC5A), rgb(0x3F9A34)}));
}

void drawMapBg(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x8ED86A), rgb(0x74C956), rgb(0x62BB4A)}));
    // Soft lighter and darker patches of meadow.
    for (int i = 0; i < 16; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        float r = Random::rangeF(0.15f, 0.3f) * w;
        Color tint = Random::range(0, 1) ? rgb(0xB4EA84) : rgb(0x4FA83E);
        img.fillCircle(p, r, Paint::radial(p, r, {fade(tint, 0.4f), fade(tint, 0.25f), fade(tint, 0)}));
    }
    // The winding path from the bottom to the top.
    Points path;
    const int pathSteps = 56;
    for (int i = 0; i <= pathSteps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(pathSteps);
        path.push_back({w * (0.5f + 0.28f * std::sin(t * 2 * kPi * 2.2f + 0.6f)), h * (1.03f - 1.06f * t)});
    }
    img.strokePolyline(path, 0.15f * w, rgb(0x5A9A3A, 0.35f));
    img.strokePolyline(path, 0.12f * w, rgb(0xD9B46A));
    img.strokePolyline(path, 0.1f * w, Paint::linear({0, 0}, {w, 0}, {rgb(0xF7E2A8), rgb(0xEFD08E)}));
    for (int i = 0; i < 60; ++i) {
        Vector2 p = path[static_cast<size_t>(Random::range(0, pathSteps))] + Vector2{Random::rangeF(-0.04f, 0.04f) * w, Random::rangeF(-8, 8)};
        img.fillEllipse(p, {Random::rangeF(1.5f, 3), Random::rangeF(1, 2)}, rgb(0xC9A060, 0.7f));
    }
    auto farFromPath = [&](Vector2 p, float margin) {
        for (Vector2 q : path)
            if ((q - p).magnitude() < margin) return false;
        return true;
    };
    Vector2 pond{0.18f * w, 0.42f * h};
    if (farFromPath(pond, 0.2f * w)) {
        img.fillEllipse(pond, {0.14f * w, 0.05f * h}, rgb(0xC9B27A));
        img.fillEllipse(pond, {0.13f * w, 0.045f * h}, Paint::linear(pond - Vector2{0, 0.045f * h}, pond + Vector2{0, 0.045f * h}, {rgb(0x8FDCF5), rgb(0x3A9BD0)}));
        img.fillEllipse(pond + Vector2{-0.04f * w, -0.012f * h}, {0.05f * w, 0.008f * h}, white(0.45f));
    }
    Points trees;
    for (int i = 0; i < 400 && trees.size() < 26; ++i) {
        Vector2 p{Random::rangeF(0.03f, 0.97f) * w, Random::rangeF(0.02f, 0.99f) * h};
        if (farFromPath(p, 0.13f * w) && (p - pond).magnitude() >= 0.18f * w) trees.push_back(p);
    }
    // Back to front, so lower trees overlap the ones behind them.
    std::sort(trees.begin(), trees.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    for (Vector2 p : trees) tree(img, p, Random::rangeF(0.07f, 0.1f) * w);
    for (int i = 0; i < 90; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        if (!farFromPath(p, 0.08f * w)) continue;
        smallFlower(img, p, Random::rangeF(0.008f, 0.013f) * w, randomPetal());
    }
}

void drawLoading(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x8FD3FF), rgb(0xC4E9FF), rgb(0xE4F7DA)}));
    img.fillCircle({0.5f * w, 0.42f * h}, 0.9f * w, Paint::radial({0.5f * w, 0.42f * h}, 0.9f * w, {white(0.55f), white(0.15f), white(0)}));
    for (int i = 0; i < 14; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        float r = Random::rangeF(0.03f, 0.09f) * w;
        img.fillCircle(p, r, Paint::radial(p, r, {white(0.12f), white(0.08f), white(0)}));
    }
}
}  // namespace

// ---- Catalogue ------------------------------------------------------------------------

namespace {

struct Entry {
    const char* name;
    Vector2 size;
    float density;
    void (*draw)(Image&);
};

const Entry kEntries[] = {
    {"ball_blue", kBallSize, kPx, drawBallBlue},
    {"ball_green", kBallSize, kPx, drawBallGreen},
    {"ball_red", kBallSize, kPx, drawBallRed},
    {"ball_violet", kBallSize, kPx, drawBallViolet},
    {"ball_yellow", kBallSize, kPx, drawBallYellow},
    {"ball_light", kBallSize, kPx, drawBallLight},
    {"ball_cloud", kBallSize, kPx, drawBallCloud},
    {"ball_black_hole", kBallSize, kPx, drawBallBlackHole},
    {"ball_rainbow", kBallSize, kPx, drawBallRainbow},
    {"ball_fire", kBallSize, kPx, drawBallFire},
    {"ball_centerball", {0.9f, 0.9f}, kPx, drawBallCenterball},
    {"ball_empty", kBallSize, kPx, drawBallEmpty},
    {"target_star", {0.6f, 0.6f}, kPx, drawTargetStar},
    {"dot", {0.18f, 0.18f}, kPx, drawDot},
    {"cell", {0.67f, 0.58f}, kPx, drawCell},
    {"particle_bubble", {0.25f, 0.25f}, kPx, drawParticleBubble},
    {"particle_spark", {0.2f, 0.2f}, kPx, drawParticleSpark},
    {"arrow", {0.6f, 0.8f}, kPx, drawArrow},
    {"bug_0", {0.8f, 0.6f}, kPx, drawBug0},
    {"bug_1", {0.8f, 0.6f}, kPx, drawBug1},
    {"bug_2", {0.8f, 0.6f}, kPx, drawBug2},
    {"butterfly", {0.6f, 0.5f}, kPx, drawButterfly},
    {"bonus_liana", {0.8f, 0.8f}, kPx, drawBonusLiana},
    {"bonus_score", {0.6f, 0.6f}, kPx, drawBonusScore},
    {"pot", {1.2f, 0.9f}, kPx, drawPot},
    {"sky_day", kSkySize, kBg, drawSkyDay},
    {"sky_sunset", kSkySize, kBg, drawSkySunset},
    {"sky_night", kSkySize, kBg, drawSkyNight},
    {"ground_1", kGroundSize, kBg, drawGroundMeadow},
    {"ground_2", kGroundSize, kBg, drawGroundFlowers},
    {"ground_3", kGroundSize, kBg, drawGroundSand},
    {"ground_4", kGroundSize, kBg, drawGroundSnow},
    {"ground_5", kGroundSize, kBg, drawGroundRocks},
    {"ground_6", kGroundSize, kBg, drawGroundAutumn},
    {"ground_7", kGroundSize, kBg, drawGroundPond},
    {"ground_8", kGroundSize, kBg, drawGroundMushrooms},
    {"ground_9", kGroundSize, kBg, drawGroundHills},
    {"ground_10", kGroundSize, kBg, drawGroundFence},
    {"drop_rain", {0.06f, 0.3f}, kPx, drawDropRain},
    {"drop_snow", {0.15f, 0.15f}, kPx, drawDropSnow},
    {"splash_rain", {0.4f, 0.2f}, kPx, drawSplashRain},
    {"splash_snow", {0.4f, 0.2f}, kPx, drawSplashSnow},
    {"char_1", kCharSize, kPx, drawChar1},
    {"char_2", kCharSize, kPx, drawChar2},
    {"char_3", kCharSize, kPx, drawChar3},
    {"char_4", kCharSize, kPx, drawChar4},
    {"char_5", kCharSize, kPx, drawChar5},
    {"char_6", kCharSize, kPx, drawChar6},
    {"char_7", kCharSize, kPx, drawChar7},
    {"panel", {6, 4}, kPx, drawPanel},
    {"button", {2.4f, 0.9f}, kPx, drawButton},
    {"button_pressed", {2.4f, 0.9f}, kPx, drawButtonPressed},
    {"button_round", {0.9f, 0.9f}, kPx, drawButtonRound},
    {"star_on", {0.7f, 0.7f}, kPx, drawStarOn},
    {"star_off", {0.7f, 0.7f}, kPx, drawStarOff},
    {"scorebar_back", {3, 0.3f}, kPx, drawScorebarBack},
    {"scorebar_fill", {3, 0.3f}, kPx, drawScorebarFill},
    {"topbar", {8.5f, 1.6f}, kPx, drawTopbar},
    {"icon_life", kIconSize, kPx, drawIconLife},
    {"icon_gem", kIconSize, kPx, drawIconGem},
    {"icon_boost_five", kIconSize, kPx, drawIconBoostFive},
    {"icon_boost_rainbow", kIconSize, kPx, drawIconBoostRainbow},
    {"icon_boost_fire", kIconSize, kPx, drawIconBoostFire},
    {"icon_lock", kIconSize, kPx, drawIconLock},
    {"icon_sound", kIconSize, kPx, drawIconSound},
    {"icon_music", kIconSize, kPx, drawIconMusic},
    {"icon_close", kIconSize, kPx, drawIconClose},
    {"mode_vertical", {2.5f, 2.5f}, kPx, drawModeVertical},
    {"mode_rounded", {2.5f, 2.5f}, kPx, drawModeRounded},
    {"perfect", {3, 1}, kPx, drawPerfect},
    {"logo_flower", {2, 2}, kPx, drawLogoFlower},
    {"map_node", {0.8f, 0.8f}, kPx, drawMapNode},
    {"map_path", {0.2f, 0.2f}, kPx, drawMapPath},
    {"map_bg", kSkySize, kBg, drawMapBg},
    {"loading", kSkySize, kBg, drawLoading},
};

std::vector<Picture> drawAll() {
    // Scattered details use the game's Random with a fixed seed; the game's own sequence
    // is put back afterwards so drawing the art never changes a replay.
    std::mt19937_64 saved = Random::engine();
    Random::seed(kArtSeed);
    std::vector<Picture> out;
    out.reserve(std::size(kEntries));
    for (const Entry& e : kEntries) {
        Picture p{e.name, canvas(e.size, e.density), e.size};
        e.draw(p.image);
        out.push_back(std::move(p));
    }
    Random::engine() = saved;
    return out;
}

}  // namespace

const std::vector<Picture>& Art::all() {
    static const std::vector<Picture> pictures = drawAll();
    return pictures;
}

const Picture* Art::find(const std::string& name) {
    static const std::unordered_map<std::string, size_t> index = [] {
        std::unordered_map<std::string, size_t> m;
        const auto& pics = all();
        for (size_t i = 0; i < pics.size(); ++i) m.emplace(pics[i].name, i);
        return m;
    }();
    auto it = index.find(name);
    if (it != index.end()) return &all()[it->second];
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::warning("Art: no picture called \"" + name + "\"");
    return nullptr;
}

}  // namespace bs
