// Creatures and pickups: bugs, butterfly, bonuses, pot.
#include "content/art/ArtKit.h"

namespace bs::art {

namespace {

// ---- Creatures ------------------------------------------------------------------------

void drawBug(Image& img, Color shell, Color deep) {
    // Only the shell takes the caller's colours; legs, head and face are fixed, so the bug
    // variants share one silhouette. The painting order is legs, antennae, head, shell, face.
    float s = img.width / 100.0f;  // 100 x 75 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color dark = rgb(0x2C2542), line = rgb(0x1E1830);
    // Each leg starts at y = 54, behind the dark bar painted below from 46 to 58, which hides the
    // joints. The first runs from (26, 54) to (16, 66), trailing away from the head.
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
    // With y pointing down, 180 to 360 degrees is the upper half: from (8, 50) over (42, 16) to
    // (76, 50). The two extra points at y = 54 add the flat underside.
    Points dome = concat({arc(sc, 34 * s, 180, 360, 40), {sc + Vector2{34, 4} * s, sc + Vector2{-34, 4} * s}});
    // The first 41 points are taken as the arc and stretched upwards by 5 percent, which lifts the
    // top from y = 16 to 14.3. The two underside points stay put. This has to precede
    // roundCorners, since the indices refer to the list as it was built.
    for (size_t i = 0; i <= 40; ++i)
        dome[i].y = sc.y + (dome[i].y - sc.y) * 1.05f;
    dome = Image::roundCorners(dome, 5 * s);
    img.strokePolyline(dome, 3.6f * s, darker(deep, 0.35f), true);
    // Spots and gloss go on a separate layer because some cross the shell's edge: the spot at (14,
    // 50) with radius 6.3 reaches x = 7.7 and y = 56.3, outside the dome.
    Image shellLayer(img.width, img.height);
    shellLayer.fillPolygon(dome,
                           Paint::radial(sc + Vector2{-8, -24} * s, 48 * s, {lighter(shell, 0.45f), shell, deep}));
    for (Vector2 spot : {P(24, 34), P(44, 24), P(61, 36), P(38, 44), P(14, 50), P(62, 52)})
        shellLayer.fillCircle(spot, 6.3f * s,
                              Paint::radial(spot - Vector2{1.5f, 1.5f} * s, 7 * s, {rgb(0x3A3052), rgb(0x1E1830)}));
    shellLayer.fillRoundedRect(P(8, 50), P(68, 5), 2.5f * s, fade(lighter(shell, 0.3f), 0.6f));
    shellLayer.fillEllipse(P(34, 26), {17 * s, 6.5f * s}, white(0.5f), -12);
    shellLayer.fillCircle(P(16, 36), 2.2f * s, white(0.75f));
    Image mask(img.width, img.height);
    mask.fillPolygon(dome, Color::white());
    // Clipping comes before the blit, so only the overhanging paint is removed. The blit then also
    // hides the inner half of the outline stroked on the picture.
    shellLayer.clipTo(mask);
    img.blit(shellLayer, 0, 0);
    // The face is painted after the shell because the shell's front, ending at x = 76, overlaps
    // the head, and the first eye lies on that overlap.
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
    // The wings are collected first so that all the rims can be drawn before any of the fills.
    // Outlining and filling them one at a time would draw a dark rim across a neighbour already
    // filled.
    std::vector<Wing> wings;
    for (float side : {-1.0f, 1.0f}) {
        wings.push_back({P(50 + side * 22, 30), {24 * s, 19 * s}, side * -28, wingA, wingB});
        wings.push_back({P(50 + side * 17, 58), {15 * s, 13 * s}, side * 30, lowA, rgb(0xFF8A3D)});
    }
    for (const Wing& w : wings)
        img.fillEllipse(w.c, w.r + Vector2{2.2f, 2.2f} * s, line, w.deg);
    for (const Wing& w : wings) {
        // Every wing uses a gradient centred on the body at (50, 44), not on itself, so the light
        // seems to spread from the middle across all of them.
        img.fillEllipse(w.c, w.r, Paint::radial(P(50, 44), 42 * s, {lighter(w.inner, 0.5f), w.inner, w.outer}), w.deg);
    }
    for (float side : {-1.0f, 1.0f}) {
        img.fillCircle(P(50 + side * 28, 26), 7 * s, white(0.85f));
        img.fillCircle(P(50 + side * 28, 26), 3.6f * s, rgb(0xB0408A));
        img.fillCircle(P(50 + side * 36, 40), 3 * s, white(0.8f));
        img.fillCircle(P(50 + side * 20, 62), 4 * s, white(0.75f));
        // The sheen takes the same tilt as the upper wing, side * -28, and has to follow it if
        // that angle changes.
        img.fillEllipse(P(50 + side * 18, 20), {10 * s, 4 * s}, white(0.4f), side * -28);
    }
    Color body = rgb(0x4A2E4F);
    img.strokePolyline(cubic(P(48, 24), P(44, 12), P(38, 8), P(32, 6), 12), 2.2f * s, body);
    img.strokePolyline(cubic(P(52, 24), P(56, 12), P(62, 8), P(68, 6), 12), 2.2f * s, body);
    img.fillCircle(P(32, 6), 3.2f * s, body);
    img.fillCircle(P(68, 6), 3.2f * s, body);
    img.fillEllipse(P(50, 50), {5.5f * s, 22 * s}, Paint::linear(P(45, 0), P(55, 0), {rgb(0x6E4A74), body}));
    // The head spans y = 20 to 36, so it covers both the top of the body and the antenna roots at
    // y = 24.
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
    // The radius swings between 29.5 and 36.5 units in seven whole waves. The count must be a
    // whole number, or the closed line would show a jump where its end meets its start.
    for (int i = 0; i <= 120; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 120.0f;
        float rr = R + 3.5f * s * std::sin(a * 7);
        twist.push_back(c + Vector2{std::cos(a), std::sin(a)} * rr);
    }
    img.strokePolyline(twist, 3.4f * s, deep, true);
    img.strokePolyline(twist, 2 * s, light, true);
    // Leaves sit every 45 degrees from 15, alternately outside and inside the ring. For i = 0 the
    // distance is 42 units and the tilt 135 degrees; for i = 1 they are 24 and 120. The angle
    // stays in degrees for fitted and is converted only for cos and sin.
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i) + 15;
        float side = (i % 2 == 0) ? 1.0f : -1.0f;
        Vector2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        Vector2 at = c + dir * (R + side * 9 * s);
        Points leaf = fitted(leafShape(0.45f), at, 9 * s, a + 90 + side * 30);
        // The same leaf at the same place and angle, but at size 11.5 instead of 9, serves as the
        // dark outline, so it has to be filled first.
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
    img.fillCircle(c, r - 3 * s,
                   Paint::radial(c + Vector2{-12, -14} * s, 65 * s, {rgb(0xFFF2A0), rgb(0xFFCC33), rgb(0xE89410)}));
    img.ring(c, r - 10 * s, 3 * s, fade(rgb(0xC87800), 0.7f));
    img.ring(c, r - 8 * s, 1.5f * s, fade(rgb(0xFFF3B0), 0.7f));
    Points star = Image::roundCorners(Image::starPoints(c + Vector2{0, 2.5f * s}, 22 * s, 10 * s, 5), 2 * s);
    embossed(img, star, rgb(0xFFD84A), rgb(0xC06A00), 1.6f * s);
    gloss(img, c, r - 4 * s, 0.7f);
    // The sparkle comes after the gloss so that it stays bright. It is about 35 units from the
    // centre, well inside the coin's radius of 44.
    img.fillStar(c + Vector2{24, -26} * s, 9 * s, 2 * s, 4, white(0.9f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.3f, 0.15f, 0, 0.4f));
}

void drawPot(Image& img) {
    float s = img.width / 120.0f;  // 120 x 90 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color clay = rgb(0xE07F4E), clayDeep = rgb(0xA8482A), line = rgb(0x7A2E17);
    Points body = Image::roundCorners({P(22, 24), P(98, 24), P(88, 84), P(32, 84)}, 7 * s);
    img.strokePolyline(body, 4 * s, line, true);
    // Listing clay twice widens the middle tone, which keeps the light at the left edge and the
    // deep shade at the right.
    img.fillPolygon(body, Paint::linear(P(22, 0), P(98, 0), {lighter(clay, 0.25f), clay, clay, clayDeep}));
    // Shade under the rim and a soft vertical shine make the body round.
    img.fillRoundedRect(P(22, 26), P(76, 8), 3 * s,
                        Paint::linear(P(0, 26), P(0, 34), {fade(clayDeep, 0.8f), fade(clayDeep, 0)}));
    img.fillRoundedRect(P(34, 36), P(8, 40), 4 * s, Paint::linear(P(0, 36), P(0, 76), {white(0.35f), white(0)}));
    // The rim spans y = 8 to 30 and covers the pot's top edge at 24. It also hides the start of
    // the shade strip, leaving only its fading end from 30 to 34 visible.
    img.fillRoundedRect(P(10, 8), P(100, 22), 8 * s, line);
    img.fillRoundedRect(P(12, 10), P(96, 18), 6.5f * s,
                        Paint::linear(P(0, 10), P(0, 28), {lighter(clay, 0.35f), clay, clayDeep}));
    img.fillRoundedRect(P(18, 12), P(70, 4), 2 * s, white(0.4f));
    img.fillEllipse(P(60, 10.5f), {44 * s, 3 * s}, rgb(0x5A3520));
    img.dropShadow({0, 3 * s}, 4 * s, Color(0.2f, 0.08f, 0, 0.4f));
}


// Clay lid that closes a pot: a flat dome with a knob, in the pot's colours.
void drawPotLid(Image& img) {
    float s = img.width / 120.0f;  // 120 x 40 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color clay = rgb(0xD9744A), clayDeep = rgb(0x9A4025), line = rgb(0x7A2E17);
    // The knob reaches down to y = 25 and is painted first, so the dome, whose top is at 21, hides
    // its foot.
    img.fillEllipse(P(60, 16), {12 * s, 9 * s}, line);
    img.fillEllipse(P(60, 15), {9.5f * s, 7 * s}, Paint::radial(P(56, 11), 12 * s, {lighter(clay, 0.5f), clay, clayDeep}));
    Points dome = concat({arc(P(60, 38), 50 * s, 180, 360, 40), {P(110, 38), P(10, 38)}});
    // A half circle of radius 50 would rise to y = -12, above the image. Squeezing heights to 0.34
    // around the base line puts the top at 21, while points at y = 38 do not move.
    for (Vector2& p : dome) p.y = 38 * s + (p.y - 38 * s) * 0.34f;
    dome = Image::roundCorners(dome, 4 * s);
    img.strokePolyline(dome, 4 * s, line, true);
    img.fillPolygon(dome, Paint::linear(P(0, 20), P(0, 38), {lighter(clay, 0.35f), clay, clayDeep}));
    img.fillRoundedRect(P(6, 33), P(108, 6), 3 * s, Paint::linear(P(0, 33), P(0, 39), {clay, clayDeep}));
    img.fillEllipse(P(42, 27), {18 * s, 3 * s}, white(0.4f), -6);
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.2f, 0.08f, 0, 0.35f));
}

// Little propeller plane flying left, trailing a ribbon.
void drawPlane(Image& img) {
    float s = img.width / 160.0f;  // 160 x 70 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color body = rgb(0xFF6F61), deep = rgb(0xC23B33), line = rgb(0x7A2321), wing = rgb(0xFFD45A);
    // Ribbon behind the tail.
    Points ribbon;
    // One full sine wave runs from x = 112 to 158, swinging five units around y = 30. The ribbon
    // starts behind the tail, because the hull painted later reaches x = 120.
    for (int i = 0; i <= 20; ++i) {
        float t = static_cast<float>(i) / 20.0f;
        ribbon.push_back(P(112 + 46 * t, 30 + 5 * std::sin(t * 2 * kPi)));
    }
    img.strokePolyline(ribbon, 5 * s, rgb(0x5FB8FF));
    img.strokePolyline(ribbon, 2 * s, white(0.7f));
    // Tail fin and back wing.
    img.fillPolygon(Image::roundCorners({P(96, 30), P(114, 8), P(122, 10), P(118, 34)}, 3 * s), line);
    img.fillPolygon(Image::roundCorners({P(99, 30), P(114, 12), P(119, 13), P(115, 32)}, 2 * s), deep);
    // The far wing is darker than the near one and is painted before the hull, which covers its
    // lower part and so places it on the other side.
    img.fillEllipse(P(70, 24), {26 * s, 6 * s}, line, -8);
    img.fillEllipse(P(70, 24), {23.5f * s, 4 * s}, darker(wing, 0.15f), -8);
    // Body.
    Points hull = Image::roundCorners({P(22, 26), P(40, 18), P(100, 24), P(120, 30), P(100, 44), P(40, 46), P(22, 40)},
                                      9 * s);
    img.strokePolyline(hull, 4 * s, line, true);
    img.fillPolygon(hull, Paint::linear(P(0, 18), P(0, 46), {lighter(body, 0.35f), body, deep}));
    img.fillRoundedRect(P(36, 24), P(56, 4), 2 * s, white(0.45f));
    // Window with the pilot.
    img.fillCircle(P(56, 30), 8 * s, line);
    img.fillCircle(P(56, 30), 6.2f * s, Paint::radial(P(53, 27), 8 * s, {rgb(0xE8F7FF), rgb(0x8FD3F4)}));
    img.fillCircle(P(57, 31), 3.2f * s, rgb(0x8A5A3C));
    // Front wing over the body.
    img.fillEllipse(P(62, 40), {30 * s, 7.5f * s}, line, 6);
    // The fill lies half a unit higher than its outline, so the dark edge is 2.5 units thick below
    // and 1.5 above, which gives the wing some weight.
    img.fillEllipse(P(62, 39.5f), {27.5f * s, 5.5f * s}, Paint::linear(P(0, 34), P(0, 45), {lighter(wing, 0.4f), wing}),
                    6);
    // Nose and propeller.
    img.fillCircle(P(22, 33), 7 * s, line);
    img.fillCircle(P(22, 33), 5 * s, Paint::radial(P(20, 31), 6 * s, {rgb(0xFFF2A0), rgb(0xE8A317)}));
    // Both propeller ellipses are see-through and lie over each other: a wide faint one and a
    // narrow darker one, which together suggest spinning blades.
    img.fillEllipse(P(14, 33), {2.5f * s, 17 * s}, fade(rgb(0x4A3B3B), 0.55f));
    img.fillEllipse(P(14, 33), {1.2f * s, 15 * s}, fade(rgb(0x2A2020), 0.8f));
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.1f, 0.1f, 0.2f, 0.3f));
}

}  // namespace

// Each size must keep the proportions of its drawing's design grid, because the drawings scale by
// width only: 0.8 by 0.6 fits 100 by 75, and 1.6 by 0.7 fits 160 by 70. Pot and lid share a width
// of 1.2 and a grid 120 units wide, so they match in scale. The table is built on the first call
// and stays valid afterwards.
const std::vector<ArtEntry>& creatures() {
    static const std::vector<ArtEntry> entries = {
        {"bug_0", {0.8f, 0.6f}, kPx, drawBug0},
        {"bug_1", {0.8f, 0.6f}, kPx, drawBug1},
        {"bug_2", {0.8f, 0.6f}, kPx, drawBug2},
        {"butterfly", {0.6f, 0.5f}, kPx, drawButterfly},
        {"bonus_liana", {0.8f, 0.8f}, kPx, drawBonusLiana},
        {"bonus_score", {0.6f, 0.6f}, kPx, drawBonusScore},
        {"pot", {1.2f, 0.9f}, kPx, drawPot},
        {"pot_lid", {1.2f, 0.4f}, kPx, drawPotLid},
        {"plane", {1.6f, 0.7f}, kPx, drawPlane},
    };
    return entries;
}

}  // namespace bs::art
