// Interface: panels, buttons, stars, bars, icons, mode pictures, logo, map, loading cover.
#include "content/art/ArtKit.h"

#include <cmath>

namespace bs::art {

namespace {

// ---- Interface ------------------------------------------------------------------------

void drawPanel(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // Units come from the width, while the frame's height follows h, so a taller panel would keep
    // the same border thickness and corner radius.
    float s = w / 600.0f;  // 600 x 400 design units
    // The frame leaves 6 units free above and 18 - 6 = 12 below. The larger gap at the bottom
    // gives the drop shadow room.
    Vector2 tl{8 * s, 6 * s}, size{w - 16 * s, h - 18 * s};
    float radius = 40 * s, border = 22 * s;
    Color wood = rgb(0xC98A4B), woodDeep = rgb(0x8E5527), line = rgb(0x6A3A1A);
    // This dark stroke is 4 units wider than the wood laid over it next, so it remains visible as
    // an outline along the frame.
    img.strokeRoundedRect(tl, size, radius, border + 4 * s, line);
    img.strokeRoundedRect(tl + Vector2{2.5f, 2.5f} * s, size - Vector2{5, 5} * s, radius - 2.5f * s, border,
                          Paint::linear(tl, tl + Vector2{0, size.y}, {lighter(wood, 0.25f), wood, woodDeep}));
    // Wood grain: faint long strokes along the frame.
    for (int i = 0; i < 14; ++i) {
        // The grain lines are scattered over the whole panel height, including the middle. That
        // works because the cream interior is filled afterwards and covers whatever does not lie
        // on the frame.
        float y = tl.y + 6 * s + Random::rangeF(0, 1) * (size.y - 12 * s);
        // The furthest a line can end is 0.5 + 0.45 = 0.95 of the width, so the grain stops before
        // the right edge.
        float x0 = tl.x + Random::rangeF(0.05f, 0.5f) * size.x, x1 = x0 + Random::rangeF(0.2f, 0.45f) * size.x;
        img.line({x0, y}, {x1, y + Random::rangeF(-2, 2) * s}, 1.4f * s, fade(woodDeep, 0.35f));
    }
    img.strokeRoundedRect(tl + Vector2{3, 3} * s, size - Vector2{6, 6} * s, radius - 3 * s, 3 * s, white(0.3f));
    Vector2 itl = tl + Vector2{border, border}, isz = size - Vector2{2 * border, 2 * border};
    // The inner radius shrinks by only 0.6 of the border, giving 40 - 13.2 = 26.8 units. Taking
    // off the full border would leave 18 and a noticeably sharper inner corner.
    float ir = radius - border * 0.6f;
    // A seam that starts 2 units outside the interior. The interior is filled after it, so the
    // line stays visible on the wood side.
    img.strokeRoundedRect(itl - Vector2{2, 2} * s, isz + Vector2{4, 4} * s, ir + 2 * s, 4 * s, fade(line, 0.8f));
    img.fillRoundedRect(itl, isz, ir,
                        Paint::radial(itl + Vector2{isz.x * 0.5f, isz.y * 0.35f}, isz.x * 0.65f,
                                      {rgb(0xFFFBEF), rgb(0xFFF3DA), rgb(0xF5E2BC)}));
    // Inner shadow below the top edge of the frame.
    img.fillRoundedRect(
        itl, {isz.x, 18 * s}, ir,
        Paint::linear(itl, itl + Vector2{0, 18 * s}, {Color(0.4f, 0.2f, 0.05f, 0.25f), Color(0.4f, 0.2f, 0.05f, 0)}));
    // Leaves on the top corners.
    for (float side : {-1.0f, 1.0f}) {
        // The two corners mirror each other: 30 units in from the left edge for side -1 and 30 in
        // from the right for side 1.
        Vector2 corner{side < 0 ? tl.x + 30 * s : tl.x + size.x - 30 * s, tl.y + 26 * s};
        for (float deg : {0.0f, 45.0f, 90.0f}) {
            // With y pointing down, the left corner gets 180, 225 and 270 degrees, so its leaves
            // point left, up-left and up. The right corner gets 0, -45 and -90, the mirror image.
            float d = side < 0 ? deg + 180 : -deg;
            Vector2 dir{std::cos(d * kDeg2Rad), std::sin(d * kDeg2Rad)};
            Vector2 at = corner + dir * (16 * s);
            // The dark leaf is 14 units against 11 for the bright one on top, which leaves an
            // outline without a separate stroke.
            img.fillPolygon(fitted(leafShape(0.42f), at, 14 * s, d), rgb(0x2E6B22));
            img.fillPolygon(fitted(leafShape(0.42f), at, 11 * s, d),
                            Paint::linear(at - dir * (15 * s), at + dir * (15 * s), {rgb(0x8EE05A), rgb(0x4CAF3C)}));
            img.line(at - dir * (11 * s), at + dir * (10 * s), 1.4f * s, rgb(0x3A8A2A, 0.7f));
        }
        // The gold bead is drawn after the three leaves to cover the point where their feet meet.
        img.fillCircle(corner, 8 * s, rgb(0xC9700A));
        img.fillCircle(corner, 6.5f * s,
                       Paint::radial(corner - Vector2{2, 2} * s, 9 * s, {rgb(0xFFF3A0), rgb(0xFFC83A)}));
    }
    // The shadow comes after the last piece of the panel, so that the leaves sticking out at the
    // corners take part in it too.
    img.dropShadow({0, 5 * s}, 8 * s, Color(0.2f, 0.1f, 0.02f, 0.4f));
}

// Glossy pill with a darker lip underneath; `pressed` sinks it onto the lip.
void glossyButton(Image& img, Color top, Color bottom, Color lip, bool pressed) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // Everything is measured from the height, so a button can be made wider without its lip,
    // margins or corners changing. With 90 units of height, the 2.4 by 0.9 entry is 240 units
    // wide.
    float unit = h / 90.0f;
    float lipH = 8 * unit, margin = 5 * unit;
    // Pressing lowers the face by 0.75 of the lip, 6 units. The face keeps its size, so swapping
    // the two pictures reads as movement and not as a resize.
    Vector2 tl{margin, margin + (pressed ? lipH * 0.75f : 0)};
    // The face is 90 - 10 - 8 = 72 units tall. Raised, it spans 5 to 77 and the lip ends at 85;
    // pressed, it spans 11 to 83 and the edge below it, offset by 2, ends at 85 as well. Both
    // pictures therefore share a bottom line.
    Vector2 size{w - 2 * margin, h - 2 * margin - lipH};
    float r = size.y * 0.42f;
    Color line = darker(lip, 0.35f);
    if (!pressed) {
        img.fillRoundedRect(tl + Vector2{0, lipH}, size, r, line);
        // The lip is 2 units narrower on both sides and 2 shorter than the dark shape under it, so
        // that shape shows as its outline.
        img.fillRoundedRect(tl + Vector2{2 * unit, lipH}, size - Vector2{4, 2} * unit, r, lip);
    } else {
        img.fillRoundedRect(tl + Vector2{0, lipH * 0.25f}, size, r, line);
    }
    img.fillRoundedRect(tl, size, r, line);
    Vector2 itl = tl + Vector2{2.5f, 2.5f} * unit, isz = size - Vector2{5, 5} * unit;
    img.fillRoundedRect(itl, isz, r - 2.5f * unit,
                        Paint::linear(itl, itl + Vector2{0, isz.y}, {top, mix(top, bottom, 0.55f), bottom}));
    // A pressed face gets a shade along its top in place of the gloss and has no drop shadow, so
    // it looks sunk below the surface.
    if (pressed) {
        img.fillRoundedRect(
            itl, {isz.x, isz.y * 0.5f}, r - 2.5f * unit,
            Paint::linear(itl, itl + Vector2{0, isz.y * 0.4f}, {Color(0, 0.1f, 0, 0.35f), Color(0, 0.1f, 0, 0)}));
    } else {
        // The gloss starts 0.3 of the face height in from the left and is 0.6 narrower than the
        // face, which centres it and keeps it clear of the rounded ends.
        Vector2 gtl = itl + Vector2{isz.y * 0.3f, 3 * unit};
        Vector2 gsz{isz.x - isz.y * 0.6f, isz.y * 0.42f};
        img.fillRoundedRect(gtl, gsz, gsz.y * 0.5f,
                            Paint::linear(gtl, gtl + Vector2{0, gsz.y}, {white(0.7f), white(0.12f)}));
        img.fillCircle(itl + Vector2{isz.y * 0.32f, isz.y * 0.3f}, 3.5f * unit, white(0.8f));
        img.dropShadow({0, 3 * unit}, 5 * unit, Color(0, 0.1f, 0, 0.35f));
    }
}

void drawButton(Image& img) { glossyButton(img, rgb(0x9BEA5F), rgb(0x3FA52E), rgb(0x2E7F22), false); }
// The lip colour matches the raised button's. Since the outline is derived from the lip, both
// states get the same outline, and just the face turns darker.
void drawButtonPressed(Image& img) { glossyButton(img, rgb(0x6FC544), rgb(0x2E8A24), rgb(0x2E7F22), true); }

void drawButtonRound(Image& img) {
    float s = img.width / 100.0f;
    // The centre sits 4 units above the middle: the face spans 4 to 88 and the lip, 5 lower,
    // reaches 93, leaving the rest for the shadow.
    Vector2 c{50 * s, 46 * s};
    float r = 42 * s;
    Color line = rgb(0x1F5A17);
    img.fillCircle(c + Vector2{0, 5 * s}, r, line);
    img.fillCircle(c + Vector2{0, 5 * s}, r - 2.5f * s, rgb(0x2E7F22));
    img.fillCircle(c, r, line);
    img.fillCircle(c, r - 2.5f * s,
                   Paint::linear(c - Vector2{0, r}, c + Vector2{0, r}, {rgb(0x9BEA5F), rgb(0x5CC23E), rgb(0x3FA52E)}));
    img.fillEllipse(c - Vector2{0, 0.45f * r}, {0.62f * r, 0.36f * r},
                    Paint::linear(c - Vector2{0, 0.8f * r}, c - Vector2{0, 0.1f * r}, {white(0.65f), white(0.1f)}));
    img.fillCircle(c + Vector2{-0.55f, -0.3f} * r, 3 * s, white(0.8f));
    img.dropShadow({0, 2.5f * s}, 4 * s, Color(0, 0.1f, 0, 0.35f));
}

void goldStar(Image& img, Vector2 c, float r) {
    // r is the tip radius of the dark outer star, which is 46 units in this design. A caller
    // passing 46 * s therefore gets its own s back, and another radius scales the whole star,
    // highlights included.
    float s = r / 46.0f;
    img.fillStar(c, 46 * s, 23 * s, 5, rgb(0xB5630A), 0, 6 * s);
    img.fillStar(
        c, 42 * s, 20.5f * s, 5,
        Paint::linear(c - Vector2{0, 42 * s}, c + Vector2{0, 40 * s}, {rgb(0xFFF3A0), rgb(0xFFCB2E), rgb(0xF59A0B)}), 0,
        5 * s);
    img.fillStar(c + Vector2{0, 1 * s}, 24 * s, 12 * s, 5,
                 Paint::radial(c, 24 * s, {rgb(0xFFF8C8, 0.9f), rgb(0xFFE36A, 0.2f)}), 0, 3 * s);
    // Both scratch images have the full size of img, so the same coordinates apply in all three
    // and the result can be copied back at (0, 0).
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
    // The shadow is left to the caller of goldStar, because it has to come after the last thing
    // painted on the image.
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.35f, 0.18f, 0, 0.35f));
}

void drawStarOff(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 52 * s};
    // Centre, radii and rounding equal those that drawStarOn passes to goldStar, so an unlit star
    // can be swapped for a lit one without a shift.
    img.fillStar(c, 46 * s, 23 * s, 5, rgb(0x474B63), 0, 6 * s);
    img.fillStar(c, 42 * s, 20.5f * s, 5,
                 Paint::linear(c - Vector2{0, 42 * s}, c + Vector2{0, 40 * s}, {rgb(0x6B7090), rgb(0x8A90AE)}), 0,
                 5 * s);
    // Pressed-in look: shadow along the upper inner edge.
    Image inner(img.width, img.height);
    inner.fillStar(c, 42 * s, 20.5f * s, 5, Color(0.1f, 0.1f, 0.2f, 0.5f), 0, 5 * s);
    Image hole(img.width, img.height);
    // The hole is a slightly smaller star moved 4 units down. Cutting it out of the dark star
    // leaves a band along the upper edges, where a recess would be in shade.
    hole.fillStar(c + Vector2{0, 4 * s}, 40 * s, 19.5f * s, 5, Color::white(), 0, 5 * s);
    // Pixels are four bytes with alpha last, so the loop visits alpha alone and scales it by the
    // inverse of the hole's. An alpha of 120 becomes 0 under 255, stays 120 under 0, and becomes
    // 120 * 155 / 255 = 72 under 100. Both images must have the same size, since one index serves
    // both.
    for (size_t i = 3; i < inner.pixels.size(); i += 4)
        inner.pixels[i] = static_cast<uint8_t>(inner.pixels[i] * (255 - hole.pixels[i]) / 255);
    // The blur has to follow the cut, to soften the band's lower edge, and precede the clip, which
    // removes what the blur spreads outside the star.
    inner.boxBlur(std::max(1, static_cast<int>(1.5f * s)), 2);
    Image mask(img.width, img.height);
    mask.fillStar(c, 42 * s, 20.5f * s, 5, Color::white(), 0, 5 * s);
    inner.clipTo(mask);
    img.blit(inner, 0, 0);
    // A white shadow below the star acts as a lit lower edge and completes the pressed-in look.
    img.dropShadow({0, 1.5f * s}, 2 * s, white(0.25f));
}

void drawScorebarBack(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fillRoundedRect({0, 0}, {w, h}, h * 0.5f, rgb(0x3A2A4A, 0.75f));
    // The inset is 2 real pixels whatever the image size. Taking the same 2 off the radius keeps
    // the curves parallel: at a height of 30 they are 15 and 13.
    img.fillRoundedRect({2, 2}, {w - 4, h - 4}, h * 0.5f - 2,
                        Paint::linear({0, 0}, {0, h}, {rgb(0x1E1428, 0.8f), rgb(0x4A3A5E, 0.6f)}));
    img.strokeRoundedRect({0, 0}, {w, h}, h * 0.5f, 1.5f, white(0.35f));
}

void drawScorebarFill(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // The rectangle and radius match the inner trough of drawScorebarBack, so the fill lies
    // exactly inside it when the two pictures overlap at equal size.
    img.fillRoundedRect({2, 2}, {w - 4, h - 4}, h * 0.5f - 2,
                        Paint::linear({0, 2}, {0, h - 2}, {rgb(0xFFF07A), rgb(0xFFC93A), rgb(0xF59A1B)}));
    // The gloss radius is half its height, which gives round ends: at a height of 30 it is 8.4 px
    // tall with a radius of 4.2.
    img.fillRoundedRect({h * 0.3f, h * 0.18f}, {w - h * 0.6f, h * 0.28f}, h * 0.14f, white(0.55f));
}

void drawTopbar(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    float s = h / 160.0f;
    // The bar ends 16 units above the image's lower edge. That strip stays empty for the drop
    // shadow.
    float bottom = h - 16 * s;
    Color line = rgb(0x236B1E);
    // The rectangle starts 60 units outside the left, top and right edges. Its corners curve over
    // 54 units and so finish 6 units before the image begins, leaving a straight bar from side to
    // side.
    img.fillRoundedRect({-60 * s, -60 * s}, {w + 120 * s, bottom + 60 * s}, 54 * s, line);
    // The green body has the same top but is 4 units shorter, so the dark shape shows through as a
    // line along the bottom.
    img.fillRoundedRect({-60 * s, -60 * s}, {w + 120 * s, bottom + 60 * s - 4 * s}, 50 * s,
                        Paint::linear({0, 0}, {0, bottom}, {rgb(0x9BE36A), rgb(0x6CCB45), rgb(0x45A935)}));
    // Faint leaves printed on the bar.
    Image leaves(img.width, img.height);
    for (int i = 0; i < 26; ++i) {
        Vector2 at{Random::rangeF(0, w), Random::rangeF(10 * s, bottom - 20 * s)};
        leaves.fillPolygon(fitted(leafShape(0.4f), at, Random::rangeF(10, 16) * s, Random::rangeF(0, 360)),
                           white(0.09f));
    }
    img.blit(leaves, 0, 0);
    img.fillRoundedRect({20 * s, 8 * s}, {w - 40 * s, 36 * s}, 18 * s,
                        Paint::linear({0, 8 * s}, {0, 44 * s}, {white(0.35f), white(0)}));
    // This darker strip spans 16 to 4 units above the bottom and ends where the 4-unit edge line
    // starts.
    img.fillRoundedRect({-60 * s, bottom - 16 * s}, {w + 120 * s, 12 * s}, 6 * s, rgb(0x2E8A24, 0.5f));
    img.dropShadow({0, 5 * s}, 8 * s, Color(0, 0.15f, 0, 0.4f));
}

// A white glyph with a dark outline and shadow, readable on any background.
void finishGlyph(Image& img, float s) {
    // The outline must come before the shadow: in the other order it would trace the glyph and its
    // shadow together. Callers use this helper as their last step for the same reason.
    img.outline(3.5f * s, rgb(0x2F4A6E));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0, 0.05f, 0.15f, 0.35f));
}

void drawIconLife(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 52 * s};
    Points outer = fitted(heartShape(), c, 84 * s);
    // The inner heart is 8 units smaller than the outer one and sits half a unit lower, which
    // leaves a dark rim slightly thicker at the top.
    Points inner = fitted(heartShape(), c + Vector2{0, 0.5f * s}, 76 * s);
    img.fillPolygon(outer, rgb(0x9E1424));
    img.fillPolygon(inner,
                    Paint::radial(c + Vector2{-14, -18} * s, 70 * s, {rgb(0xFF8A9A), rgb(0xF03A4E), rgb(0xC41A30)}));
    img.fillEllipse(c + Vector2{-17, -16} * s, {12 * s, 7 * s}, white(0.6f), -40);
    img.fillCircle(c + Vector2{-26, -4} * s, 3.2f * s, white(0.75f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.3f, 0, 0.05f, 0.35f));
}

void drawIconGem(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Points outline{P(28, 16), P(72, 16), P(92, 38), P(50, 90), P(8, 38)};
    // The stroke is drawn closed and before the facets. They cover its inner half, so about 3 of
    // the 6 units stay as an outline.
    img.strokePolyline(outline, 6 * s, rgb(0x0D5A8A), true);
    // Facets, each shaded by how it faces the light.
    img.fillPolygon({P(28, 16), P(72, 16), P(92, 38), P(8, 38)},
                    Paint::linear(P(0, 16), P(0, 38), {rgb(0xB8F4FF), rgb(0x6AD8F7)}));
    // The three lower facets share the points (34, 38), (66, 38) and (50, 90), so they meet
    // without gaps. They darken from left to right, as if lit from the upper left; moving a shared
    // point means moving it in each facet.
    img.fillPolygon({P(8, 38), P(34, 38), P(50, 90)}, rgb(0x2FA8E0));
    img.fillPolygon({P(34, 38), P(66, 38), P(50, 90)},
                    Paint::linear(P(0, 38), P(0, 90), {rgb(0x5CCFF5), rgb(0x1E8FD0)}));
    img.fillPolygon({P(66, 38), P(92, 38), P(50, 90)}, rgb(0x1679B8));
    // These two shapes are partly transparent and lie over the crown filled above. They divide it
    // into facets without replacing its gradient.
    img.fillPolygon({P(28, 16), P(40, 16), P(34, 38), P(8, 38)}, rgb(0xD8FAFF, 0.7f));
    img.fillPolygon({P(50, 16), P(60, 16), P(66, 38), P(50, 38)}, white(0.35f));
    img.strokePolyline({P(8, 38), P(92, 38)}, 1.5f * s, white(0.6f));
    img.fillStar(P(30, 26), 9 * s, 2 * s, 4, white(0.95f));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0, 0.15f, 0.3f, 0.35f));
}

// Digits and signs for icons, as strokes in a 100-unit box.
void drawPlusFive(Image& img, Vector2 at, float size, float lw, const Paint& paint) {
    // at is the top left corner of the box and size its side in pixels. The line width lw is
    // already in pixels and is not scaled by k, so callers choose it to suit the size.
    float k = size / 100.0f;
    auto P = [&](float x, float y) { return at + Vector2{x * k, y * k}; };
    img.line(P(0, 50), P(34, 50), lw, paint);
    img.line(P(17, 33), P(17, 67), lw, paint);
    // The 5 is one continuous stroke: the top bar from right to left, then the stem down to (52,
    // 46). The bowl's arc begins at -120 degrees, about (55.5, 43.8), close enough to the stem to
    // join on without a visible break.
    Points five{P(90, 14), P(56, 14), P(52, 46)};
    Points bowl = arc(P(66, 62), 21 * k, -120, 150, 24);
    five.insert(five.end(), bowl.begin(), bowl.end());
    img.strokePolyline(five, lw, paint);
}

void drawIconBoostFive(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 50 * s};
    glossySphere(img, c, 46 * s, rgb(0x2E8BFF), rgb(0x1645B5), 2.4f * s);
    // The sign is drawn on an empty image because outline works on what an image already holds.
    // Called on img, it would run around the ball and not around the sign.
    Image glyph(img.width, img.height);
    drawPlusFive(glyph, {12 * s, 14 * s}, 76 * s, 11 * s, white());
    glyph.outline(3.5f * s, rgb(0x123A7A));
    img.blit(glyph, 0, 0);
    img.dropShadow({0, 2 * s}, 3 * s, Color(0, 0.05f, 0.2f, 0.35f));
}

void drawIconBoostRainbow(Image& img) {
    // The ball goes first because the glint must lie on top of it, and the shadow follows last so
    // that it takes in both.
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
    // The arc runs over the top from (30, 42) to (70, 42). One point added at each end lengthens
    // the legs down to 52, below the lock body's top edge at 44.
    shackle.insert(shackle.begin(), P(30, 52));
    shackle.push_back(P(70, 52));
    img.strokePolyline(shackle, 13 * s, rgb(0x4A5266));
    img.strokePolyline(shackle, 8 * s, Paint::linear(P(30, 0), P(70, 0), {rgb(0xE9EEF5), rgb(0xA9B3C4)}));
    // The body is painted after the shackle and hides the ends of its legs.
    img.fillRoundedRect(P(16, 44), P(68, 48), 10 * s, rgb(0x8A4A0A));
    img.fillRoundedRect(P(19, 47), P(62, 42), 8 * s,
                        Paint::linear(P(0, 47), P(0, 89), {rgb(0xFFE36A), rgb(0xFFC12E), rgb(0xE08A10)}));
    img.fillRoundedRect(P(24, 50), P(52, 10), 5 * s, white(0.4f));
    img.fillCircle(P(50, 64), 6.5f * s, rgb(0x6A3A0A));
    // The slot starts at the centre of the round hole and is narrower than it, so the two merge
    // into one keyhole.
    img.fillRoundedRect(P(47, 64), P(6, 14), 3 * s, rgb(0x6A3A0A));
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.2f, 0.1f, 0, 0.35f));
}

void drawIconSound(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    img.fillPolygon(Image::roundCorners({P(14, 38), P(30, 38), P(52, 18), P(52, 82), P(30, 62), P(14, 62)}, 4 * s),
                    white());
    // Both waves share the centre (54, 50), just past the speaker's mouth, and open to the right.
    // The outer one has nearly twice the radius.
    img.strokePolyline(arc(P(54, 50), 16 * s, -45, 45, 14), 7 * s, white());
    img.strokePolyline(arc(P(54, 50), 30 * s, -50, 50, 20), 7 * s, white());
    finishGlyph(img, s);
}

void drawIconMusic(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    img.fillEllipse(P(30, 74), P(14, 10), white(), -20);
    img.fillEllipse(P(72, 66), P(14, 10), white(), -20);
    // The stems stand at 30 + 12 and 72 + 12, close to the right ends of the note heads, and
    // overlap them so that outline sees a single shape.
    img.line(P(42, 72), P(42, 22), 7 * s, white());
    img.line(P(84, 64), P(84, 14), 7 * s, white());
    // The beam reaches from 38.5 to 87.5, which is half a stem width (3.5) beyond the stems at 42
    // and 84, so its ends are flush with them. It rises 10 units to follow the higher right note.
    img.fillPolygon({P(38.5f, 18), P(87.5f, 8), P(87.5f, 24), P(38.5f, 34)}, white());
    finishGlyph(img, s);
}

void drawIconClose(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 48 * s};
    img.fillCircle(c, 44 * s, rgb(0x8E1020));
    img.fillCircle(
        c, 40 * s,
        Paint::linear(c - Vector2{0, 40 * s}, c + Vector2{0, 40 * s}, {rgb(0xFF7A7A), rgb(0xF03A3A), rgb(0xC81E28)}));
    img.fillEllipse(c - Vector2{0, 20 * s}, {26 * s, 14 * s},
                    Paint::linear(c - Vector2{0, 34 * s}, c - Vector2{0, 6 * s}, {white(0.6f), white(0.05f)}));
    float k = 16 * s;
    // Both dark bars come before both white ones. Finishing one bar completely before the other
    // would draw a dark edge across the white where they cross.
    img.line(c + Vector2{-k, -k}, c + Vector2{k, k}, 12 * s, rgb(0x8E1020));
    img.line(c + Vector2{k, -k}, c + Vector2{-k, k}, 12 * s, rgb(0x8E1020));
    img.line(c + Vector2{-k, -k}, c + Vector2{k, k}, 8 * s, white());
    img.line(c + Vector2{k, -k}, c + Vector2{-k, k}, 8 * s, white());
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0.3f, 0, 0, 0.35f));
}


void drawIconPause(Image& img) {
    float s = img.width / 100.0f;
    // The bars cover 28 to 44 and 56 to 72, symmetric about the middle with a gap of 12 units.
    img.fillRoundedRect({28 * s, 22 * s}, {16 * s, 56 * s}, 5 * s, white());
    img.fillRoundedRect({56 * s, 22 * s}, {16 * s, 56 * s}, 5 * s, white());
    finishGlyph(img, s);
}

void drawIconSettings(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 50 * s};
    // A cog: eight square teeth around a ring with a hole.
    for (int i = 0; i < 8; ++i) {
        // Teeth are 45 degrees apart, converted to radians: i = 0 points right and i = 2 points
        // down.
        float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
        // n is d turned by a quarter, so it runs across the tooth. Stepping along d and out along
        // n gives the four corners in any direction, from a half width of 9 at the foot to 7 at
        // the tip.
        Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        Vector2 o = c + d * (30 * s), i0 = c + d * (42 * s);
        img.fillPolygon(Image::roundCorners({o + n * (9 * s), i0 + n * (7 * s), i0 - n * (7 * s), o - n * (9 * s)}, 2 * s),
                        white());
    }
    img.ring(c, 22 * s, 14 * s, white());
    finishGlyph(img, s);
}

void drawIconHelp(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    // The hook starts at the left, passes over the top and goes on 60 degrees beyond the right
    // side to about (58, 50). The extra point then brings the stroke back to the centre line,
    // above the dot.
    img.strokePolyline(concat({arc(P(50, 36), 16 * s, 180, 360 + 60, 24), {P(50, 58)}}), 11 * s, white());
    img.fillCircle(P(50, 78), 7 * s, white());
    finishGlyph(img, s);
}

/// The "off" mark laid over a sound or music icon: a red bar across it.
void drawIconOff(Image& img) {
    float s = img.width / 100.0f;
    // There is no background and no finishGlyph here, so the rest of the picture stays clear and
    // the icon underneath shows through. The wider dark bar supplies the outline, 3 units on
    // either side.
    img.line({18 * s, 82 * s}, {82 * s, 18 * s}, 16 * s, rgb(0x7E0C18));
    img.line({18 * s, 82 * s}, {82 * s, 18 * s}, 10 * s, rgb(0xF04040));
}

// Small copies of the game's balls for the mode pictures.
Image smallPicture(void (*draw)(Image&), int size) {
    // The ball is painted at the requested size and not cut from a larger picture, so draw must be
    // a function that takes its scale from the image it gets.
    Image img(size, size);
    draw(img);
    return img;
}

// A framed little sky card that the mode pictures draw their scene on.
void modeCard(Image& img, Color top, Color bottom) {
    float w = static_cast<float>(img.width), s = w / 100.0f;
    img.fillRoundedRect({3 * s, 3 * s}, {94 * s, 93 * s}, 12 * s, rgb(0x6A3A1A));
    img.fillRoundedRect({4.5f * s, 4.5f * s}, {91 * s, 90 * s}, 11 * s, rgb(0xF5E2BC));
    // The sky is the innermost of three nested rectangles and covers 8 to 92 units across and 8 to
    // 91 down. The scenes place their contents within that area.
    img.fillRoundedRect({8 * s, 8 * s}, {84 * s, 83 * s}, 8 * s, Paint::linear({0, 8 * s}, {0, 91 * s}, {top, bottom}));
}

void shooterHint(Image& img, Vector2 from, Vector2 to, const Image& ball, float ballSize) {
    float s = img.width / 100.0f;
    Vector2 d = to - from;
    // The dots stand at one to six sevenths of the way, so none falls on the ball at the start or
    // on the target itself.
    for (int i = 1; i < 7; ++i)
        img.fillCircle(from + d * (static_cast<float>(i) / 7.0f), 1.1f * s, white(0.9f));
    // blitScaled is given a top left corner, so half the ball's size is taken off to centre it on
    // from.
    img.blitScaled(ball, from - Vector2{ballSize, ballSize} * 0.5f, {ballSize, ballSize});
}

void drawModeVertical(Image& img) {
    float s = img.width / 100.0f;
    modeCard(img, rgb(0x7CC8F8), rgb(0xD9F1FF));
    void (*balls[])(Image&) = {drawBallRed, drawBallBlue, drawBallGreen, drawBallYellow, drawBallViolet};
    // Rounding up makes the small picture at least as large as the 9.5 units it is drawn at, so it
    // is not enlarged by more than its source allows.
    int px = static_cast<int>(std::ceil(9.5f * s));
    std::vector<Image> small;
    for (auto* fn : balls)
        small.push_back(smallPicture(fn, px));
    Image star = smallPicture(drawTargetStar, px);
    // A wooden beam from 8 to 14 units. The first row is centred at 18.5 with a ball radius of
    // 4.75, so its top at 13.75 just touches the beam.
    img.fillRoundedRect({8 * s, 8 * s}, {84 * s, 6 * s}, 3 * s,
                        Paint::linear({0, 8 * s}, {0, 14 * s}, {rgb(0xC98A4B), rgb(0x8E5527)}));
    // The number of balls hanging in each column. Uneven values give the cluster a ragged lower
    // edge.
    const int depth[] = {5, 4, 5, 3, 4, 5, 4, 3};
    float d = 9.5f * s;
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < depth[col]; ++row) {
            // Odd rows move half a ball to the right. Together with a row distance of 0.87, close
            // to half the square root of 3, the balls nest in the gaps of the row above.
            float x = 14 * s + col * d + (row % 2) * d * 0.5f;
            if (x > 88 * s)
                continue;
            float y = 18.5f * s + row * d * 0.87f;
            // One column to the right adds 3 modulo 5, so neighbours in a row differ in colour:
            // row 0 begins with indices 0, 3, 1, 4, that is red, yellow, blue, violet.
            const Image& b = small[(col * 3 + row * 2) % 5];
            img.blitScaled(b, {x - d * 0.5f, y - d * 0.5f}, {d, d});
            // Stars go on columns 0, 2, 4 and 6 of the top row. They are slightly smaller than a
            // ball, so its coloured edge stays visible around them.
            if (row == 0 && col % 2 == 0)
                img.blitScaled(star, {x - d * 0.42f, y - d * 0.45f}, {d * 0.84f, d * 0.84f});
        }
    shooterHint(img, {50 * s, 82 * s}, {50 * s, 62 * s}, small[1], d * 1.1f);
}

// The hanging mode's card without balls: the goal panel puts the level's own top rows on it.
void drawModeCard(Image& img) {
    float s = img.width / 100.0f;
    // Colours and beam are the same as in drawModeVertical. Keep the two in step, since this card
    // stands for the same mode.
    modeCard(img, rgb(0x7CC8F8), rgb(0xD9F1FF));
    img.fillRoundedRect({8 * s, 8 * s}, {84 * s, 6 * s}, 3 * s,
                        Paint::linear({0, 8 * s}, {0, 14 * s}, {rgb(0xC98A4B), rgb(0x8E5527)}));
}

void drawModeRounded(Image& img) {
    float s = img.width / 100.0f;
    modeCard(img, rgb(0x9BE07A), rgb(0xE6F8D0));
    void (*balls[])(Image&) = {drawBallRed, drawBallBlue, drawBallGreen, drawBallYellow, drawBallViolet};
    int px = static_cast<int>(std::ceil(8.6f * s));
    std::vector<Image> small;
    for (auto* fn : balls)
        small.push_back(smallPicture(fn, px));
    Vector2 c{50 * s, 42 * s};
    float d = 8.6f * s;
    int k = 0;
    for (int row = -4; row <= 4; ++row)
        for (int col = -5; col <= 5; ++col) {
            // The test is row % 2 != 0 because rows run from -4: in C++ the remainder of -3 is -1,
            // and a comparison with 1 would miss the odd rows above the centre.
            Vector2 p = c + Vector2{(static_cast<float>(col) + (row % 2 != 0 ? 0.5f : 0.0f)) * d, row * d * 0.87f};
            float dist = (p - c).magnitude();
            // Cutting the grid to distances between 1.1 and 3.6 balls leaves a ring: the middle
            // stays free for the flower and the outside becomes roughly round.
            if (dist > 3.6f * d || dist < 1.1f * d)
                continue;
            // k advances just for balls that are placed. The 20 keeps the index positive for upper
            // rows: the first ball, with k = 0 and row = -4, gives 16 % 5 = 1. Without it the
            // remainder would be -4, outside the vector.
            img.blitScaled(small[(k++ * 7 + row + 20) % 5], p - Vector2{d, d} * 0.5f, {d, d});
        }
    // The flower has a radius of 10.5 units, while the nearest balls may be centred 1.1 * 8.6 =
    // 9.46 from the middle. It is therefore drawn after them and covers their inner edges.
    Image flower = smallPicture(drawBallCenterball, static_cast<int>(std::ceil(21 * s)));
    img.blitScaled(flower, c - Vector2{10.5f, 10.5f} * s, {21 * s, 21 * s});
    shooterHint(img, {50 * s, 84 * s}, {50 * s, 74 * s}, small[3], d * 1.1f);
}

void drawModeAnimals(Image& img) {
    float s = img.width / 100.0f;
    modeCard(img, rgb(0xA8E6A0), rgb(0xEFFBE0));
    void (*balls[])(Image&) = {drawBallRed, drawBallBlue, drawBallGreen, drawBallYellow, drawBallViolet};
    int px = static_cast<int>(std::ceil(9.5f * s));
    std::vector<Image> small;
    for (auto* fn : balls)
        small.push_back(smallPicture(fn, px));
    Image animal = smallPicture(drawBallAnimal, px);
    img.fillRoundedRect({8 * s, 8 * s}, {84 * s, 6 * s}, 3 * s,
                        Paint::linear({0, 8 * s}, {0, 14 * s}, {rgb(0xC98A4B), rgb(0x8E5527)}));
    const int depth[] = {4, 5, 3, 5, 4, 3, 5, 4};
    float d = 9.5f * s;
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < depth[col]; ++row) {
            float x = 14 * s + col * d + (row % 2) * d * 0.5f;
            if (x > 88 * s)
                continue;
            float y = 18.5f * s + row * d * 0.87f;
            // An animal takes the place of the lowest ball in columns 1, 4 and 7, where it hangs
            // free at the bottom of the cluster.
            bool isAnimal = row == depth[col] - 1 && col % 3 == 1;
            img.blitScaled(isAnimal ? animal : small[(col * 3 + row * 2) % 5], {x - d * 0.5f, y - d * 0.5f}, {d, d});
        }
    // One animal already freed, on its way up to the counter.
    Vector2 freed{78 * s, 66 * s};
    // The dots trail down and to the left, from (-4, 3) to (-16, 12) units, so the animal seems to
    // be rising to the upper right. They are drawn first, and the animal covers the nearest ones.
    for (int i = 1; i < 5; ++i)
        img.fillCircle(freed + Vector2{-4.0f * i, 3.0f * i} * s, 1.0f * s, white(0.9f));
    // The freed animal is 1.2 balls wide, so 0.6 of a ball is taken off to centre it.
    img.blitScaled(animal, freed - Vector2{d, d} * 0.6f, {d * 1.2f, d * 1.2f});
    shooterHint(img, {50 * s, 82 * s}, {50 * s, 62 * s}, small[1], d * 1.1f);
}

void drawPerfect(Image& img) {
    float w = static_cast<float>(img.width), s = w / 300.0f;  // 300 x 100 design units
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    Color deep = rgb(0xB01E45), line = rgb(0x6E0E2A);
    for (float side : {-1.0f, 1.0f}) {
        // X mirrors a distance from the middle of the 300-unit picture: X(96) is 54 on the left
        // and 246 on the right. One set of points thus describes both tails.
        auto X = [&](float x) { return 150 + side * x; };
        // The third point lies 16 units nearer the middle than its neighbours, which cuts the
        // notch into the ribbon's end.
        Points tail{P(X(96), 44), P(X(148), 46), P(X(132), 66), P(X(148), 88), P(X(96), 86)};
        img.strokePolyline(tail, 4 * s, line, true);
        img.fillPolygon(tail, Paint::linear(P(0, 44), P(0, 88), {rgb(0xE04A6A), deep}));
        // The fold where the band turns back into the tail.
        img.fillPolygon({P(X(112), 66), P(X(112), 86), P(X(96), 86), P(X(96), 70)}, rgb(0x7A1030));
    }
    // Main band, bowed upwards in the middle.
    Points band = concat({cubic(P(38, 30), P(100, 10), P(200, 10), P(262, 30), 28),
                          cubic(P(262, 72), P(200, 52), P(100, 52), P(38, 72), 28)});
    // The lower edge was appended from right to left, so the outline closes with a short straight
    // side at both ends. The band comes after the tails to cover their inner ends.
    img.strokePolyline(band, 5 * s, line, true);
    img.fillPolygon(band, Paint::linear(P(0, 14), P(0, 70), {rgb(0xFF8AA5), rgb(0xF24A70), rgb(0xD22A55)}));
    // The gold threads start 5 units in from the ends of the band and follow its bow, so they stay
    // within its outline.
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
        // The angles 200 and -20 mirror each other about the vertical: both leaves point outwards
        // and slightly up, since negative y is up.
        float deg = side < 0 ? 200 : -20;
        img.fillPolygon(fitted(leafShape(0.42f), at, 15 * s, deg), rgb(0x2E6B22));
        img.fillPolygon(fitted(leafShape(0.42f), at, 12.5f * s, deg),
                        Paint::linear(P(50, 70), at, {rgb(0x4CAF3C), rgb(0x9BE36A)}));
        img.line(P(50, 80), at + Vector2{side * 14, -5} * s, 1.6f * s, rgb(0x2E8A24, 0.8f));
    }
    Vector2 c = P(50, 45);
    for (int i = 0; i < 8; ++i) {
        // The start at -67.5 degrees, half a step off the vertical, puts petals at -67.5, -22.5,
        // 22.5 and so on. None points straight up or sideways.
        float a = 45.0f * static_cast<float>(i) - 67.5f;
        Vector2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
        img.fillEllipse(c + dir * (26 * s), {20 * s, 12 * s}, rgb(0x8A2A6E), a);
        // With a centre 26 units out and a half length of 20, the outlined petals reach from 6 to
        // 46 units. The gradient radius of 46 therefore ends at their tips.
        img.fillEllipse(c + dir * (26 * s), {18.5f * s, 10.5f * s},
                        Paint::radial(c, 46 * s, {rgb(0xB04A9A), rgb(0xD77ACB)}), a);
    }
    // The pink flower has to follow the back petals, as it hides their inner ends and leaves just
    // the tips showing.
    drawFlower(img, c, 28 * s, rgb(0xFF9ED2), rgb(0xE0408F), 8);
    // The first element spells out std::tuple because the list's type is deduced from it; the bare
    // braces after it are converted to that type.
    for (auto [x, y, r] : {std::tuple{12.0f, 18.0f, 6.0f}, {88.0f, 14.0f, 5.0f}, {90.0f, 62.0f, 4.0f}})
        img.fillStar(P(x, y), r * s, r * 0.22f * s, 4, white());
    img.dropShadow({0, 2 * s}, 3 * s, Color(0.25f, 0.05f, 0.2f, 0.35f));
}

void drawMapNode(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 47 * s};
    // The same disc is drawn 5 units lower first, and what remains visible of it gives the button
    // its thickness.
    img.fillCircle(c + Vector2{0, 5 * s}, 44 * s, rgb(0x2A5E7A));
    img.fillCircle(c, 44 * s, rgb(0x2A5E7A));
    img.fillCircle(c, 41 * s, Paint::linear(c - Vector2{0, 41 * s}, c + Vector2{0, 41 * s}, {white(), rgb(0xE3EEF5)}));
    img.fillCircle(c, 32 * s, rgb(0x2A7FA8));
    img.fillCircle(c, 30 * s,
                   Paint::radial(c + Vector2{-8, -10} * s, 44 * s, {rgb(0x8FE0FF), rgb(0x3BB0E8), rgb(0x1E7FC0)}));
    img.fillEllipse(c - Vector2{0, 15 * s}, {19 * s, 10 * s},
                    Paint::linear(c - Vector2{0, 25 * s}, c - Vector2{0, 5 * s}, {white(0.6f), white(0.05f)}));
    img.dropShadow({0, 3 * s}, 4 * s, Color(0, 0.1f, 0.1f, 0.35f));
}

void drawMapPath(Image& img) {
    // The centre lies above the middle to leave room for the faint lower disc, which reaches a
    // fifth of the radius further down.
    Vector2 c{img.width * 0.5f, img.height * 0.45f};
    float r = img.width * 0.36f;
    img.fillCircle(c + Vector2{0, r * 0.2f}, r, rgb(0x9A6A3A, 0.6f));
    img.fillCircle(c, r, rgb(0x9A6A3A));
    img.fillCircle(c, r * 0.78f, Paint::radial(c - Vector2{r, r} * 0.3f, r * 1.2f, {rgb(0xFFFBEA), rgb(0xF5DFAF)}));
}

void tree(Image& img, Vector2 base, float size) {
    // base is the point on the ground where the trunk stands, and the tree grows upwards from it.
    // The top lobe reaches size * (1 + 0.42) above base, so a picture needs that much room for a
    // whole tree.
    img.fillEllipse(base + Vector2{0, size * 0.05f}, {size * 0.55f, size * 0.14f}, Color(0, 0.2f, 0, 0.25f));
    img.fillRoundedRect(base - Vector2{size * 0.09f, size * 0.5f}, {size * 0.18f, size * 0.52f}, size * 0.05f,
                        rgb(0x8A5A32));
    // The two side lobes come first and the larger middle one last, so it overlaps both. The
    // gradient centre is moved up and left within a lobe, as if lit from there.
    for (auto [x, y, r] : {std::tuple{-0.28f, -0.75f, 0.36f}, {0.28f, -0.75f, 0.36f}, {0.0f, -1.0f, 0.42f}})
        img.fillCircle(base + Vector2{x, y} * size, r * size,
                       Paint::radial(base + Vector2{x - 0.12f, y - 0.15f} * size, r * size * 1.4f,
                                     {rgb(0x8EDC5A), rgb(0x3F9A34)}));
}

void drawMapBg(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x8ED86A), rgb(0x74C956), rgb(0x62BB4A)}));
    // Soft lighter and darker patches of meadow.
    for (int i = 0; i < 16; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        float r = Random::rangeF(0.15f, 0.3f) * w;
        Color tint = Random::range(0, 1) ? rgb(0xB4EA84) : rgb(0x4FA83E);
        // The last stop is fully clear, so patches blend into the meadow and into each other where
        // they overlap.
        img.fillCircle(p, r, Paint::radial(p, r, {fade(tint, 0.4f), fade(tint, 0.25f), fade(tint, 0)}));
    }
    // The winding path from the bottom to the top.
    Points path;
    const int pathSteps = 56;
    for (int i = 0; i <= pathSteps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(pathSteps);
        // y runs from 1.03 to -0.03 of the height, so the path's ends lie outside the picture and
        // no rounded end shows. x stays within 0.5 plus or minus 0.28 of the width.
        path.push_back({w * (0.5f + 0.28f * std::sin(t * 2 * kPi * 2.2f + 0.6f)), h * (1.03f - 1.06f * t)});
    }
    img.strokePolyline(path, 0.15f * w, rgb(0x5A9A3A, 0.35f));
    img.strokePolyline(path, 0.12f * w, rgb(0xD9B46A));
    img.strokePolyline(path, 0.1f * w, Paint::linear({0, 0}, {w, 0}, {rgb(0xF7E2A8), rgb(0xEFD08E)}));
    for (int i = 0; i < 60; ++i) {
        // The path holds pathSteps + 1 points, so pathSteps is still a valid index. The sideways
        // shift of 0.04 of the width is less than half the 0.1 band, which keeps pebbles on the
        // sand.
        Vector2 p = path[static_cast<size_t>(Random::range(0, pathSteps))] +
                    Vector2{Random::rangeF(-0.04f, 0.04f) * w, Random::rangeF(-8, 8)};
        img.fillEllipse(p, {Random::rangeF(1.5f, 3), Random::rangeF(1, 2)}, rgb(0xC9A060, 0.7f));
    }
    // Measures the distance to the stored points and not to the lines between them, which is close
    // enough with 57 of them. It refers to path directly, so the path must be finished before the
    // first call.
    auto farFromPath = [&](Vector2 p, float margin) {
        for (Vector2 q : path)
            if ((q - p).magnitude() < margin)
                return false;
        return true;
    };
    Vector2 pond{0.18f * w, 0.42f * h};
    // The pond has a fixed place and is left out if the path comes within 0.2 of the width, so the
    // curve can be changed without running the path through water.
    if (farFromPath(pond, 0.2f * w)) {
        img.fillEllipse(pond, {0.14f * w, 0.05f * h}, rgb(0xC9B27A));
        img.fillEllipse(pond, {0.13f * w, 0.045f * h},
                        Paint::linear(pond - Vector2{0, 0.045f * h}, pond + Vector2{0, 0.045f * h},
                                      {rgb(0x8FDCF5), rgb(0x3A9BD0)}));
        img.fillEllipse(pond + Vector2{-0.04f * w, -0.012f * h}, {0.05f * w, 0.008f * h}, white(0.45f));
    }
    Points trees;
    // Places that are too close are rejected, so the number of tries is capped. The loop ends
    // after 400 even if fewer than 26 trees have found room.
    for (int i = 0; i < 400 && trees.size() < 26; ++i) {
        Vector2 p{Random::rangeF(0.03f, 0.97f) * w, Random::rangeF(0.02f, 0.99f) * h};
        // Half of the widest path stroke is 0.075 of the width, so a margin of 0.13 leaves 0.055
        // between its edge and the foot of a tree.
        if (farFromPath(p, 0.13f * w) && (p - pond).magnitude() >= 0.18f * w)
            trees.push_back(p);
    }
    // Back to front, so lower trees overlap the ones behind them.
    std::sort(trees.begin(), trees.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    for (Vector2 p : trees)
        tree(img, p, Random::rangeF(0.07f, 0.1f) * w);
    for (int i = 0; i < 90; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        // A flower that would land on the path is dropped and not tried again, so 90 is the upper
        // limit and not the count.
        if (!farFromPath(p, 0.08f * w))
            continue;
        smallFlower(img, p, Random::rangeF(0.008f, 0.013f) * w, randomPetal());
    }
}

void drawLoading(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x8FD3FF), rgb(0xC4E9FF), rgb(0xE4F7DA)}));
    // The glow is wider than the picture, 1.8 widths across, and fades to nothing at its rim, so
    // it brightens the middle without a visible circle.
    img.fillCircle({0.5f * w, 0.42f * h}, 0.9f * w,
                   Paint::radial({0.5f * w, 0.42f * h}, 0.9f * w, {white(0.55f), white(0.15f), white(0)}));
    for (int i = 0; i < 14; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        float r = Random::rangeF(0.03f, 0.09f) * w;
        img.fillCircle(p, r, Paint::radial(p, r, {white(0.12f), white(0.08f), white(0)}));
    }
}


void drawIconPlus(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 48 * s};
    // The discs have the same centre and radii as those of drawIconClose, so the two buttons match
    // side by side. The dark bars again precede both white ones to keep the crossing clear.
    img.fillCircle(c, 44 * s, rgb(0x1F6A14));
    img.fillCircle(c, 40 * s,
                   Paint::linear(c - Vector2{0, 40 * s}, c + Vector2{0, 40 * s}, {rgb(0xA8F07A), rgb(0x5CC43A), rgb(0x3A9A22)}));
    img.fillEllipse(c - Vector2{0, 20 * s}, {26 * s, 14 * s},
                    Paint::linear(c - Vector2{0, 34 * s}, c - Vector2{0, 6 * s}, {white(0.6f), white(0.05f)}));
    float k = 20 * s;
    img.line(c + Vector2{-k, 0}, c + Vector2{k, 0}, 14 * s, rgb(0x1F6A14));
    img.line(c + Vector2{0, -k}, c + Vector2{0, k}, 14 * s, rgb(0x1F6A14));
    img.line(c + Vector2{-k, 0}, c + Vector2{k, 0}, 9 * s, white());
    img.line(c + Vector2{0, -k}, c + Vector2{0, k}, 9 * s, white());
    img.dropShadow({0, 2.5f * s}, 3 * s, Color(0, 0.2f, 0, 0.35f));
}

void drawIconHome(Image& img) {
    float s = img.width / 100.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    // The outline starts at the roof's peak and runs clockwise. The eaves reach 12 and 88 while
    // the walls stand at 22 and 78, so the roof overhangs by 10 units.
    img.fillPolygon(Image::roundCorners({P(50, 14), P(88, 48), P(78, 48), P(78, 84), P(22, 84), P(22, 48), P(12, 48)}, 3 * s),
                    white());
    // The door has the same colour that finishGlyph uses for the outline, so it looks like an
    // opening in the white house.
    img.fillRoundedRect(P(42, 58), P(16, 26), 3 * s, rgb(0x2F4A6E));
    finishGlyph(img, s);
}

void drawMapNodeLocked(Image& img) {
    float s = img.width / 100.0f;
    // Centre and radii repeat those of drawMapNode with greys in place of blue. Keep them equal,
    // or a node will jump when it is unlocked.
    Vector2 c{50 * s, 47 * s};
    img.fillCircle(c + Vector2{0, 5 * s}, 44 * s, rgb(0x4A5058));
    img.fillCircle(c, 44 * s, rgb(0x4A5058));
    img.fillCircle(c, 41 * s, Paint::linear(c - Vector2{0, 41 * s}, c + Vector2{0, 41 * s}, {rgb(0xE8EAEC), rgb(0xC4C8CC)}));
    img.fillCircle(c, 32 * s, rgb(0x6A7078));
    img.fillCircle(c, 30 * s,
                   Paint::radial(c + Vector2{-8, -10} * s, 44 * s, {rgb(0xC8CDD2), rgb(0x98A0A8), rgb(0x7A828A)}));
    img.fillEllipse(c - Vector2{0, 15 * s}, {19 * s, 10 * s},
                    Paint::linear(c - Vector2{0, 25 * s}, c - Vector2{0, 5 * s}, {white(0.45f), white(0.05f)}));
    img.dropShadow({0, 3 * s}, 4 * s, Color(0, 0.05f, 0.05f, 0.35f));
}

void drawMapNodeGlow(Image& img) {
    float w = static_cast<float>(img.width);
    // The centre at 0.47 of the width is the same as the 47 units of the node pictures, so the
    // glow surrounds a node when both are placed at the same spot and size.
    Vector2 c{0.5f * w, 0.47f * w};
    img.fillCircle(c, 0.5f * w,
                   Paint::radial(c, 0.5f * w,
                                 {rgb(0xFFF6A0, 0.9f), rgb(0xFFE34A, 0.95f), rgb(0xFFD21E, 0.55f), rgb(0xFFD21E, 0)}));
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4;
        // The glints sit on a circle of 0.4 of the width with a radius of 0.05, so even the top
        // one ends at 0.47 - 0.45 = 0.02, inside the image.
        Vector2 p = c + Vector2{std::cos(a), std::sin(a)} * (0.4f * w);
        img.fillStar(p, 0.05f * w, 0.018f * w, 4, white(0.9f));
    }
}

void drawMapMeadow(Image& img) {
    // Seams vanish when the tile repeats upwards: every patch, tree and flower near an edge is
    // also drawn one tile height above or below.
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // A single flat colour, unlike the gradient of drawMapBg: a gradient would end in a different
    // green than it starts with and show a line at each repeat.
    img.fill(rgb(0x74C956));
    // draw is called three times, so random values have to be chosen before the call and captured.
    // A flower at 0.99 of the height, for example, is repeated at -0.01, and the part cut off at
    // the bottom appears at the top.
    auto wrapped = [&](Vector2 p, auto&& draw) {
        draw(p);
        draw(p + Vector2{0, h});
        draw(p - Vector2{0, h});
    };
    for (int i = 0; i < 22; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        float r = Random::rangeF(0.15f, 0.3f) * w;
        Color tint = Random::range(0, 1) ? rgb(0xB4EA84) : rgb(0x4FA83E);
        wrapped(p, [&](Vector2 q) {
            img.fillCircle(q, r, Paint::radial(q, r, {fade(tint, 0.4f), fade(tint, 0.25f), fade(tint, 0)}));
        });
    }
    // Trees keep to the sides, where the path never winds.
    Points trees;
    for (int i = 0; i < 200 && trees.size() < 14; ++i) {
        // x falls in the outer tenth on the left or the right. Crowns may be cut by the side
        // edges, which is acceptable because the tile repeats upwards and not sideways.
        float x = Random::range(0, 1) ? Random::rangeF(0.0f, 0.1f) : Random::rangeF(0.9f, 1.0f);
        trees.push_back({x * w, Random::rangeF(0, h)});
    }
    std::sort(trees.begin(), trees.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    for (Vector2 p : trees) {
        // The size is picked once per tree, outside the lambda, so that the halves on either side
        // of the seam fit together.
        float size = Random::rangeF(0.07f, 0.1f) * w;
        wrapped(p, [&](Vector2 q) { tree(img, q, size); });
    }
    for (int i = 0; i < 110; ++i) {
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, h)};
        float r = Random::rangeF(0.008f, 0.013f) * w;
        Color petal = randomPetal();
        wrapped(p, [&](Vector2 q) { smallFlower(img, q, r, petal); });
    }
}

}  // namespace

const std::vector<ArtEntry>& interface() {
    // The table is built on the first call and the same vector is returned afterwards. Pictures
    // that replace or overlay one another, such as button and button_pressed, star_on and
    // star_off, or the three map_node entries, share one size and must go on doing so.
    static const std::vector<ArtEntry> entries = {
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
        {"icon_pause", kIconSize, kPx, drawIconPause},
        {"icon_settings", kIconSize, kPx, drawIconSettings},
        {"icon_help", kIconSize, kPx, drawIconHelp},
        {"icon_off", kIconSize, kPx, drawIconOff},
        {"icon_plus", kIconSize, kPx, drawIconPlus},
        {"icon_home", kIconSize, kPx, drawIconHome},
        {"mode_vertical", {2.5f, 2.5f}, kPx, drawModeVertical},
        {"mode_rounded", {2.5f, 2.5f}, kPx, drawModeRounded},
        {"mode_card", {2.5f, 2.5f}, kPx, drawModeCard},
        {"mode_animals", {2.5f, 2.5f}, kPx, drawModeAnimals},
        {"perfect", {3, 1}, kPx, drawPerfect},
        {"logo_flower", {2, 2}, kPx, drawLogoFlower},
        {"map_node", {0.8f, 0.8f}, kPx, drawMapNode},
        {"map_path", {0.2f, 0.2f}, kPx, drawMapPath},
        {"map_node_locked", {0.8f, 0.8f}, kPx, drawMapNodeLocked},
        {"map_node_glow", {0.8f, 0.8f}, kPx, drawMapNodeGlow},
        {"map_meadow", kSkySize, kBg, drawMapMeadow},
        {"map_bg", kSkySize, kBg, drawMapBg},
        {"loading", kSkySize, kBg, drawLoading},
    };
    return entries;
}

}  // namespace bs::art
