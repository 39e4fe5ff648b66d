#pragma once
/// Shared tools of the picture families: colours, outlines, glossy shading and the sizes
/// pictures share. Every family file lists its pictures as ArtEntry rows.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "content/Art.h"
#include "content/Picture.h"
#include "platform/core/Random.h"

namespace bs::art {

using Paint = Image::Paint;
using Points = std::vector<Vector2>;

inline constexpr float kPx = Art::kPixelsPerUnit;
inline constexpr float kBg = Art::kBackgroundPixelsPerUnit;
// Fixed seed for the scattered details (stars, grass, leaves): the same art on every run.
inline constexpr uint64_t kArtSeed = 0xB100'5407;

// ---- Colours --------------------------------------------------------------------------

inline Color rgb(uint32_t hex, float a = 1) { return Color::hex(hex, a); }
inline Color mix(Color a, Color b, float t) {
    return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)};
}
inline Color darker(Color c, float f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }
inline Color lighter(Color c, float f) { return {lerpf(c.r, 1, f), lerpf(c.g, 1, f), lerpf(c.b, 1, f), c.a}; }
inline Color fade(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color white(float a = 1) { return {1, 1, 1, a}; }

/// The pixel size of a picture `size` world units large at `density` pixels a unit.
inline int canvasSide(float units, float density) { return std::max(1, static_cast<int>(std::lround(units * density))); }
inline Image canvas(Vector2 size, float density) {
    return Image(canvasSide(size.x, density), canvasSide(size.y, density));
}

// ---- Shapes ---------------------------------------------------------------------------
// Builders return outlines around the origin; `fitted` moves one to its place.

inline Points fitted(Points pts, Vector2 centre, float height, float degrees = 0) {
    if (pts.empty())
        return pts;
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

/// A crescent moon opening to the right: the unit circle less a circle shifted right.
inline Points crescentShape() {
    const Vector2 cut{0.42f, 0.0f};
    const float cutR = 0.86f;
    Points pts;
    constexpr int kSteps = 120;
    for (int i = 0; i <= kSteps; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / kSteps;
        Vector2 p{std::cos(t), std::sin(t)};
        if (Vector2::distance(p, cut) > cutR)
            pts.push_back(p);
    }
    for (int i = kSteps; i >= 0; --i) {
        float t = 2 * kPi * static_cast<float>(i) / kSteps;
        Vector2 p = cut + Vector2{std::cos(t), std::sin(t)} * cutR;
        if (p.magnitude() < 1.0f)
            pts.push_back(p);
    }
    return pts;
}

inline Points heartShape() {
    Points pts;
    for (int i = 0; i < 96; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 96.0f;
        float s = std::sin(t);
        pts.push_back(
            {16 * s * s * s, -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))});
    }
    return pts;
}

// Round bottom, pointed top.
inline Points dropShape() {
    Points pts;
    for (int i = 0; i < 80; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 80.0f;
        pts.push_back({0.8f * std::sin(t) * std::pow(std::fabs(std::sin(t * 0.5f)), 1.4f), -std::cos(t)});
    }
    return pts;
}

// Pointed at both ends, lying along x.
inline Points leafShape(float fatness = 0.42f) {
    Points pts;
    for (int i = 0; i < 64; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 64.0f;
        float s = std::sin(t);
        pts.push_back({std::cos(t), fatness * s * std::pow(std::fabs(s), 0.35f)});
    }
    return pts;
}

// Arc from angle a0 to a1 (degrees, 0 = right, clockwise on screen).
inline Points arc(Vector2 c, float r, float a0, float a1, int n = 24) {
    Points pts;
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * kDeg2Rad;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

inline Points cubic(Vector2 a, Vector2 b, Vector2 c, Vector2 d, int n = 16) {
    Points pts;
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        pts.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return pts;
}

inline Points concat(std::initializer_list<Points> parts) {
    Points out;
    for (const Points& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- Shared looks ---------------------------------------------------------------------

// Soft glossy reflection on the upper left of a sphere.
inline void gloss(Image& img, Vector2 c, float r, float strength = 1) {
    Vector2 g = c + Vector2{-0.26f, -0.47f} * r;
    img.fillEllipse(g, {0.5f * r, 0.3f * r},
                    Paint::linear(g - Vector2{0, 0.3f * r}, g + Vector2{0, 0.3f * r},
                                  {white(0.85f * strength), white(0.35f * strength), white(0.04f * strength)}),
                    -30);
    img.fillCircle(c + Vector2{-0.6f, -0.12f} * r, 0.075f * r, white(0.75f * strength));
}

// Light from the ground on the lower half of a sphere.
inline void bounceLight(Image& img, Vector2 c, float r, Color light, float strength = 0.35f) {
    Vector2 b = c + Vector2{0.04f, 0.6f} * r;
    img.fillEllipse(b, {0.6f * r, 0.3f * r},
                    Paint::radial(b + Vector2{0, 0.12f * r}, 0.6f * r,
                                  {fade(light, strength), fade(light, strength * 0.6f), fade(light, 0)}));
}

// Sphere with a thin darker outline, rim shade, bounce light and gloss. Shadows move
// towards `deep` rather than black so yellows turn amber instead of olive.
inline void glossySphere(Image& img, Vector2 c, float r, Color base, Color deep, float outlineWidth) {
    img.fillCircle(c, r, darker(deep, 0.35f));
    float ri = r - outlineWidth;
    img.fillCircle(c, ri,
                   Paint::radial(c + Vector2{-0.33f, -0.4f} * ri, 1.55f * ri,
                                 {lighter(base, 0.5f), base, mix(base, deep, 0.45f), deep}));
    bounceLight(img, c, ri, lighter(base, 0.55f));
    gloss(img, c, ri);
}

// Darkens a filled disc towards its rim so a flat fill reads as a sphere.
inline void sphereShade(Image& img, Vector2 c, float r, float strength = 0.4f) {
    img.fillCircle(c, r,
                   Paint::radial(c + Vector2{-0.25f, -0.3f} * r, 1.35f * r,
                                 {Color(0, 0, 0.1f, 0), Color(0, 0, 0.1f, 0.02f), Color(0.05f, 0, 0.15f, strength)}));
}

// A mark pressed into a ball: darker face with a light lower edge.
inline void embossed(Image& img, const Points& shape, Color base, Color deep, float depth) {
    Points lower = shape;
    for (Vector2& p : lower)
        p.y += depth;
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

inline BallFrame ballFrame(const Image& img) {
    float s = img.width / 100.0f;
    return {{img.width * 0.5f, img.height * 0.5f}, 48.0f * s, 2.4f * s};
}

// Friendly cartoon eye: white, dark pupil looking slightly forward, two catch lights.
inline void cartoonEye(Image& img, Vector2 c, float r, Vector2 look = {0.15f, 0.1f}, Color iris = rgb(0x2B1E2E)) {
    img.fillEllipse(c, {r * 0.92f + r * 0.12f, r + r * 0.12f}, fade(iris, 0.85f));
    img.fillEllipse(c, {r * 0.92f, r}, white());
    Vector2 p = c + Vector2{look.x * r, look.y * r};
    img.fillEllipse(p, {0.6f * r, 0.66f * r}, iris);
    img.fillCircle(p + Vector2{-0.2f, -0.25f} * r, 0.22f * r, white());
    img.fillCircle(p + Vector2{0.22f, 0.25f} * r, 0.1f * r, white(0.8f));
}

inline void smallFlower(Image& img, Vector2 c, float r, Color petal, Color centre = rgb(0xFFD23A)) {
    for (int i = 0; i < 5; ++i) {
        float a = (72.0f * static_cast<float>(i) - 90) * kDeg2Rad;
        img.fillCircle(c + Vector2{std::cos(a), std::sin(a)} * (r * 0.55f), r * 0.48f, petal);
    }
    img.fillCircle(c, r * 0.38f, centre);
    img.fillCircle(c - Vector2{0.1f, 0.12f} * r, r * 0.13f, white(0.7f));
}

inline Color randomPetal() {
    const Color petals[] = {rgb(0xFFFFFF), rgb(0xFF8FC7), rgb(0xFFD84A), rgb(0xB48CFF), rgb(0xFF7A6B), rgb(0x8FD0FF)};
    return petals[Random::range(0, 5)];
}

// ---- Painters other families reuse ------------------------------------------------------
void drawBallBlue(Image& img);
void drawBallGreen(Image& img);
void drawBallRed(Image& img);
void drawBallViolet(Image& img);
void drawBallYellow(Image& img);
void drawBallRainbow(Image& img);
void drawBallFire(Image& img);
void drawBallCenterball(Image& img);
void drawBallAnimal(Image& img);
void drawFlower(Image& img, Vector2 c, float size, Color petal, Color petalDeep, int petals);
void drawTargetStar(Image& img);

/// One picture of a family: its name, size in world units, pixel density and painter.
struct ArtEntry {
    const char* name;
    Vector2 size;
    float density;
    void (*draw)(Image&);
};

/// Balls and special balls: the five colours, light, cloud, black hole, rainbow, fire, centre ball, empty filler.
const std::vector<ArtEntry>& balls();
/// Small pieces and effects: target star, aim dot, cell, particles, arrow.
const std::vector<ArtEntry>& effects();
/// Creatures and pickups: bugs, butterfly, bonuses, pot.
const std::vector<ArtEntry>& creatures();
/// Scenery: skies, grounds, rain and snow drops and their splashes.
const std::vector<ArtEntry>& scenery();
/// Playable characters standing by the catapult.
const std::vector<ArtEntry>& characters();
/// Interface: panels, buttons, stars, bars, icons, mode pictures, logo, map, loading cover.
const std::vector<ArtEntry>& interface();

}  // namespace bs::art
