// Small pieces and effects: target star, aim dot, cell, particles, arrow, electric liana.
#include "content/art/ArtKit.h"

namespace bs::art {

// ---- Small pieces ---------------------------------------------------------------------

void drawTargetStar(Image& img) {
    // The picture is laid out on a 100-unit square, and s turns those units into pixels: a 120 px
    // wide image gives s = 1.2 and a centre at (60, 63.6).
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 53 * s};
    // The dark star goes down first and is slightly larger, so the gold one leaves a rim of 4
    // units at the tips (46 against 42) and 2.5 in the notches (23 against 20.5).
    img.fillStar(c, 46 * s, 23 * s, 5, rgb(0xB5630A), 0, 6 * s);
    img.fillStar(
        c, 42 * s, 20.5f * s, 5,
        Paint::linear(c - Vector2{0, 42 * s}, c + Vector2{0, 40 * s}, {rgb(0xFFF3A0), rgb(0xFFCB2E), rgb(0xF59A0B)}), 0,
        5 * s);
    img.fillStar(c + Vector2{0, 1 * s}, 24 * s, 12 * s, 5,
                 Paint::radial(c, 24 * s, {rgb(0xFFF8C8, 0.9f), rgb(0xFFE36A, 0.2f)}), 0, 3 * s);
    // The highlight gets its own image because its ellipse spills over the star's notches.
    // Clipping it there leaves what is already painted in img alone.
    Image shine(img.width, img.height);
    shine.fillEllipse(c + Vector2{-12, -16} * s, {22 * s, 12 * s}, white(0.55f), -30);
    Image mask(img.width, img.height);
    // The mask repeats the gold star's centre, radii and rounding. Change them together, or the
    // shine will stop short of the edge or run over the rim.
    mask.fillStar(c, 42 * s, 20.5f * s, 5, Color::white(), 0, 5 * s);
    shine.clipTo(mask);
    img.blit(shine, 0, 0);
    img.fillStar(c + Vector2{-14, -12} * s, 7 * s, 1.6f * s, 4, white(0.9f));
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.35f, 0.18f, 0, 0.35f));
}

// A dot of the aiming guide, tinted with the ball's colour: a dark rim keeps it readable over
// every sky, rain and snow.
void drawDot(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    img.fillCircle(c, r, rgb(0x14202E, 0.85f));
    img.fillCircle(c, r * 0.7f, Paint::radial(c - Vector2{r * 0.2f, r * 0.2f}, r * 0.7f, {white(1), white(1), white(0.85f)}));
}

// The badge under the top bar for targets above the view: a dark pill with a light rim,
// readable over every sky.
void drawBadgeAbove(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    float line = std::max(2.0f, h * 0.08f);
    img.fillRoundedRect({0, 0}, {w, h}, h * 0.5f, rgb(0xFFF4D6, 0.95f));
    img.fillRoundedRect({line, line}, {w - 2 * line, h - 2 * line}, h * 0.5f - line,
                        Paint::linear({0, 0}, {0, h}, {rgb(0x3E8A2A, 0.95f), rgb(0x1F5A1A, 0.95f)}));
}

// The ghost ball in the guide's landing cell: a see-through ball, tinted, with a dark and a
// light ring.
void drawAimGhost(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    float line = std::max(2.0f, r * 0.12f);
    img.fillCircle(c, r - 1.5f * line, Paint::radial(c - Vector2{r * 0.3f, r * 0.3f}, r, {white(0.85f), white(0.55f)}));
    img.strokePolyline(arc(c, r - 1.5f * line, 0, 360, 72), line, white(0.95f), true);
    img.strokePolyline(arc(c, r - 0.5f * line, 0, 360, 72), line, rgb(0x14202E, 0.85f), true);
}

void drawCell(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Vector2 c{w * 0.5f, h * 0.5f};
    // The 1.5 px floor keeps the outline visible in small pictures; it takes over below a width of
    // 60 px, where w * 0.025 drops under 1.5.
    float line = std::max(1.5f, w * 0.025f);
    // The corners are pulled in by a whole line width, so the stroke, which reaches half a line
    // beyond them, stays inside the image.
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
    // The outer arc sweeps over the top from 200 to 340 degrees, and the inner one comes back from
    // 330 to 210. With both in the same direction, the joined outline would cross itself.
    Points shard = concat({arc(c, 44 * s, 200, 340, 24), arc(c, 26 * s, 330, 210, 20)});
    img.fillPolygon(Image::roundCorners(shard, 6 * s),
                    Paint::linear(c - Vector2{0, 44 * s}, c - Vector2{0, 10 * s}, {white(1), white(0.55f)}));
    img.fillCircle(c + Vector2{-28, -44} * s, 7 * s, white(0.9f));
    img.fillCircle(c + Vector2{30, -46} * s, 5 * s, white(0.8f));
    // The cast truncates, so below about 67 px of width 1.5 * s becomes 0; the maximum still gives
    // a radius of 1.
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
    // Width alone sets the scale, so the image has to keep the 60 to 80 proportion that its entry
    // in effects() gives it.
    float s = img.width / 60.0f;  // 60 x 80 design units
    Points shape{{30, 6}, {56, 38}, {40, 38}, {40, 72}, {20, 72}, {20, 38}, {4, 38}};
    for (Vector2& p : shape)
        p = p * s;
    shape = Image::roundCorners(shape, 4 * s);
    // The closed stroke is laid before the fill, which covers its inner half and leaves about 2 of
    // the 4 units as an outline.
    img.strokePolyline(shape, 4 * s, rgb(0x3C6E9E), true);
    img.fillPolygon(shape, Paint::linear({0, 6 * s}, {0, 72 * s}, {rgb(0xFFFFFF), rgb(0xE6F1FF), rgb(0xC9DEF5)}));
    img.fillPolygon(Image::roundCorners({{30 * s, 12 * s}, {46 * s, 32 * s}, {14 * s, 32 * s}}, 3 * s), white(0.7f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0, 0.1f, 0.25f, 0.4f));
}

// A tongue of flame, hot at its foot: the fire boost's trail.
void drawParticleFlame(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 56 * s};
    img.fillPolygon(fitted(dropShape(), c, 86 * s),
                    Paint::linear(c - Vector2{0, 43 * s}, c + Vector2{0, 43 * s},
                                  {rgb(0xE8331C, 0), rgb(0xFF5A1F, 0.85f), rgb(0xFF9A2E), rgb(0xFFB02E)}));
    // The inner tongue sits 14 units lower to put the heat at the foot. Its gradient runs from 56
    // - 12 = 44 to 56 + 40 = 96 units, a span equal to the tongue's size of 52.
    img.fillPolygon(fitted(dropShape(), c + Vector2{0, 14 * s}, 52 * s),
                    Paint::linear(c - Vector2{0, 12 * s}, c + Vector2{0, 40 * s},
                                  {rgb(0xFFE27A, 0.2f), rgb(0xFFF3A0), rgb(0xFFFFF0)}));
    img.boxBlur(std::max(1, static_cast<int>(2 * s)), 1);
}

// A white four-pointed glint; the rainbow boost tints each one a colour of the rainbow.
void drawParticleSparkle(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    img.fillCircle(c, 0.55f * r, Paint::radial(c, 0.55f * r, {white(0.9f), white(0.35f), white(0)}));
    img.fillStar(c, 0.98f * r, 0.28f * r, 4, white(), 0, 0.05f * r);
    img.fillCircle(c, 0.24f * r, white());
}

// A soft round glow, white to be tinted: the boosts' trails and the big drop's flash.
void drawParticleGlow(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    img.fillCircle(c, r, Paint::radial(c, r, {white(1), white(0.7f), white(0.25f), white(0)}));
}

// A bright ring with soft edges, white to be tinted: the rainbow boost's sweep of colour.
void drawRing(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = 0.94f * img.width * 0.5f;
    img.fillCircle(c, r, Paint::radial(c, r, {white(0), white(0), white(0.2f), white(1)}));
    img.boxBlur(std::max(1, static_cast<int>(img.width / 60.0f)), 1);
}

// The electric liana: a vine strung from wall to wall, leaves along it and a live blue
// current in its core.
void drawElectricLiana(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // The scale comes from the height, since the liana is far longer than it is tall and its
    // thickness must not follow its length.
    float s = h / 100.0f;
    // Gives the vine's centre line for t from 0 to 1 across the full width. The two waves add up
    // to at most 14 + 8 = 22 units off the middle, and leaves and forks use the same function to
    // stay attached.
    auto along = [&](float t) {
        return Vector2{t * w, h * 0.5f + std::sin(t * kPi * 6) * 14 * s + std::sin(t * kPi * 2.2f) * 8 * s};
    };
    Points vine;
    for (int i = 0; i <= 240; ++i)
        vine.push_back(along(static_cast<float>(i) / 240.0f));
    // The strokes go from wide to narrow, each leaving a border of the one below: glow, dark edge,
    // green vine, then the current.
    img.strokePolyline(vine, 36 * s, rgb(0x7FD8FF, 0.4f));
    img.strokePolyline(vine, 20 * s, rgb(0x2F5E1E));
    img.strokePolyline(vine, 14 * s, rgb(0x5E9E2E));
    img.strokePolyline(vine, 5 * s, rgb(0xC8F4FF));
    img.strokePolyline(vine, 2 * s, white());
    for (int i = 1; i < 16; ++i) {
        // Fifteen leaves run from t = 1.3 / 16 = 0.08 to 15.3 / 16 = 0.96, which keeps them off
        // the two ends.
        float t = (static_cast<float>(i) + 0.3f) / 16.0f;
        Vector2 p = along(t);
        float side = i % 2 ? -1.0f : 1.0f;
        Points leaf = fitted(leafShape(0.45f), p + Vector2{10 * s, side * 16 * s}, 12 * s, side * 35);
        img.fillPolygon(leaf, Paint::linear(p - Vector2{0, 20 * s}, p + Vector2{0, 20 * s}, {rgb(0x7CCB3E), rgb(0x3F8A24)}));
    }
    // Little forks of current jumping off the vine.
    for (int i = 0; i < 9; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / 9.0f;
        Vector2 p = along(t);
        float side = i % 2 ? -1.0f : 1.0f;
        // The fork moves steadily away from the vine while x swings 6, -2, 8, which makes the
        // zigzag.
        Points bolt{p, p + Vector2{6 * s, side * 14 * s}, p + Vector2{-2 * s, side * 22 * s}, p + Vector2{8 * s, side * 34 * s}};
        img.strokePolyline(bolt, 5 * s, rgb(0x7FD8FF, 0.6f));
        img.strokePolyline(bolt, 2 * s, white());
    }
}

const std::vector<ArtEntry>& effects() {
    static const std::vector<ArtEntry> entries = {
        {"target_star", {0.6f, 0.6f}, kPx, drawTargetStar},
        {"dot", {0.2f, 0.2f}, kPx, drawDot},
        {"aim_ghost", {0.56f, 0.56f}, kPx, drawAimGhost},
        {"badge_above", {1.5f, 0.4f}, kPx, drawBadgeAbove},
        {"cell", {0.67f, 0.58f}, kPx, drawCell},
        {"particle_bubble", {0.25f, 0.25f}, kPx, drawParticleBubble},
        {"particle_spark", {0.2f, 0.2f}, kPx, drawParticleSpark},
        {"arrow", {0.6f, 0.8f}, kPx, drawArrow},
        {"particle_flame", {0.3f, 0.3f}, kPx, drawParticleFlame},
        {"particle_sparkle", {0.2f, 0.2f}, kPx, drawParticleSparkle},
        {"particle_glow", {0.3f, 0.3f}, kPx, drawParticleGlow},
        {"fx_ring", {1.0f, 1.0f}, kPx, drawRing},
        {"electric_liana", {8.2f, 0.7f}, kPx, drawElectricLiana},
    };
    return entries;
}

}  // namespace bs::art
