// Scenery: skies, grounds, rain and snow drops and their splashes.
#include "content/art/ArtKit.h"

namespace bs::art {

namespace {

// ---- Scenery --------------------------------------------------------------------------

// A fluffy cloud: puffs over a flat base, shaded darker underneath.
void cloud(Image& img, Vector2 c, float w, Color top, Color bottom) {
    // The height follows from the width at 0.42, so a caller only picks w. The puffs reach about
    // half of w to each side, so the cloud spans w, with c near the base rather than at the
    // middle.
    float h = w * 0.42f;
    // One paint serves the base and the puffs, placed in picture coordinates rather than per
    // shape, so the shading runs unbroken across their joins. It ends at 0.35 h below c, which is
    // where the base rectangle ends too.
    Paint paint = Paint::linear(c - Vector2{0, h * 0.7f}, c + Vector2{0, h * 0.35f}, {top, top, bottom});
    img.fillRoundedRect(c - Vector2{w * 0.5f, h * 0.05f}, {w, h * 0.4f}, h * 0.2f, paint);
    // Each row is x, y and radius as shares of w, and the radius is cut to 0.85 when drawn. The
    // tallest puff tops out at 0.22 + 0.3 * 0.85 = 0.475 w above c; cloudLayer's upper margin has
    // to leave room for that.
    const float puffs[][3] = {
        {-0.32f, 0.02f, 0.2f}, {-0.12f, -0.15f, 0.27f}, {0.12f, -0.22f, 0.3f}, {0.33f, -0.04f, 0.2f}};
    for (const auto& p : puffs)
        img.fillCircle(c + Vector2{p[0] * w, p[1] * w}, p[2] * w * 0.85f, paint);
}

// Clouds go on their own layer so overlapping puffs fade as one shape; the layer covers
// only the band the clouds sit in, which keeps the blur cheap.
void cloudLayer(Image& sky, int count, float yFrom, float yTo, Color top, Color bottom, float opacity) {
    // The margins must hold the biggest cloud, or its top would be cut off in a straight line. At
    // most w is 0.45 * 1.1 = 0.495 of the sky's width, and 0.475 of that is 0.235, just inside the
    // 0.25 allowed here. Larger clouds need a larger margin.
    int top0 = std::max(0, static_cast<int>(yFrom - 0.25f * sky.width));
    int bottom0 = std::min(sky.height, static_cast<int>(yTo + 0.15f * sky.width));
    // The band is clamped to the sky on both sides, and the height is kept at 1 or more so that a
    // band falling outside the sky still gives a valid layer.
    Image layer(sky.width, std::max(1, bottom0 - top0));
    for (int i = 0; i < count; ++i) {
        // The band is split into count equal slots with one cloud in each, so clouds spread out
        // instead of bunching. With count 4, cloud 1 lands between 0.275 and 0.475 of the way from
        // yFrom to yTo. A count of 0 skips the loop, so nothing is divided by zero.
        float y = lerpf(yFrom, yTo, (static_cast<float>(i) + Random::rangeF(0.1f, 0.9f)) / static_cast<float>(count));
        // Clouds shrink towards the horizon: the factor is 1.05 at a tenth of the sky's height and
        // 0.725 at three quarters.
        float w = Random::rangeF(0.25f, 0.45f) * sky.width * (1.1f - 0.5f * y / sky.height);
        // Centres may lie up to a tenth of the width outside the sky, so that some clouds are cut
        // by its sides.
        float x = Random::rangeF(-0.1f, 1.1f) * sky.width;
        // y is a sky coordinate, while the layer starts at top0. The same top0 is taken off here
        // and given back in the blit below; change one and the clouds shift.
        cloud(layer, {x, y - static_cast<float>(top0)}, w, top, bottom);
    }
    layer.boxBlur(2, 2);
    sky.blit(layer, 0, top0, opacity);
}

// Painted back to front: gradient, the sun's glow, its disc, then the clouds, which may therefore
// pass over the sun. The fainter cloud layer goes first and reads as the more distant one.
void drawSkyDay(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x3D9BF0), rgb(0x6DBDF7), rgb(0xA8DAFB), rgb(0xE3F5FF)}));
    // The gradient and the circle share centre and radius, and the last stop is fully transparent,
    // so the glow dies out at the circle's edge without a visible rim. The other glows in the
    // skies rely on the same match.
    img.fillCircle({0.82f * w, 0.08f * h}, 0.55f * w,
                   Paint::radial({0.82f * w, 0.08f * h}, 0.55f * w, {white(0.65f), rgb(0xFFF8D0, 0.25f), white(0)}));
    img.fillCircle({0.82f * w, 0.08f * h}, 0.09f * w, rgb(0xFFFBE6));
    cloudLayer(img, 4, 0.1f * h, 0.45f * h, white(), rgb(0xD5E9F8), 0.5f);
    cloudLayer(img, 5, 0.2f * h, 0.75f * h, white(), rgb(0xDCEBF7), 0.95f);
}

void drawSkySunset(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x4A3A8C), rgb(0xB4528F), rgb(0xFF8A5C), rgb(0xFFD27F)}));
    // The sun sits low, at 0.84 h, beneath the band that ends at 0.78 h for the cloud centres,
    // while the glow of 0.7 w lights the sky far around it.
    Vector2 sun{0.35f * w, 0.84f * h};
    img.fillCircle(sun, 0.7f * w,
                   Paint::radial(sun, 0.7f * w, {rgb(0xFFF1B8, 0.8f), rgb(0xFFB36B, 0.3f), rgb(0xFF9A5C, 0)}));
    img.fillCircle(
        sun, 0.12f * w,
        Paint::linear(sun - Vector2{0, 0.12f * w}, sun + Vector2{0, 0.12f * w}, {rgb(0xFFF8D8), rgb(0xFFD27A)}));
    cloudLayer(img, 4, 0.08f * h, 0.4f * h, rgb(0xF7A5C0), rgb(0x8E5A9E), 0.45f);
    cloudLayer(img, 5, 0.3f * h, 0.78f * h, rgb(0xFFC8A8), rgb(0xD77A8F), 0.85f);
}

void drawSkyNight(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    img.fill(Paint::linear({0, 0}, {0, h}, {rgb(0x0A0F33), rgb(0x16215C), rgb(0x2B3A80), rgb(0x4A5A9E)}));
    // Star sizes are in hundredths of the width, so they keep their proportion at any picture
    // size.
    float unit = w / 100.0f;
    for (int i = 0; i < 170; ++i) {
        // Multiplying two random numbers crowds the stars towards the top of the sky and thins
        // them out near the horizon. None goes below 0.85 h; a draw of 0.5 h with a factor of 0.6
        // ends at 0.3 h.
        Vector2 p{Random::rangeF(0, w), Random::rangeF(0, 0.85f * h) * Random::rangeF(0.4f, 1.0f)};
        float r = Random::rangeF(0.2f, 0.55f) * unit;
        img.fillCircle(p, r, white(Random::rangeF(0.45f, 1.0f)));
    }
    // A dozen bigger stars, each a soft halo with a four-pointed star over it. The inner radius of
    // 0.22 r is what makes the points thin.
    for (int i = 0; i < 12; ++i) {
        Vector2 p{Random::rangeF(0.05f, 0.95f) * w, Random::rangeF(0.03f, 0.55f) * h};
        float r = Random::rangeF(1.6f, 2.8f) * unit;
        img.fillCircle(p, r * 1.6f, Paint::radial(p, r * 1.6f, {rgb(0xFFF6D0, 0.5f), rgb(0xFFF6D0, 0)}));
        img.fillStar(p, r, 0.22f * r, 4, rgb(0xFFF8E0), 0, 0.05f * r);
    }
    // The moon comes after the stars so that its disc hides those behind it; a star drawn later
    // would shine through the moon.
    Vector2 moon{0.72f * w, 0.15f * h};
    float mr = 0.085f * w;
    img.fillCircle(moon, 4 * mr,
                   Paint::radial(moon, 4 * mr, {rgb(0xC8D4FF, 0.35f), rgb(0x8898E0, 0.1f), rgb(0x8898E0, 0)}));
    // The light centre is shifted up and to the left. The farthest rim point is then about 0.42 +
    // 1 = 1.42 radii away, so a gradient radius of 1.5 covers the whole disc.
    img.fillCircle(
        moon, mr,
        Paint::radial(moon + Vector2{-0.3f, -0.3f} * mr, 1.5f * mr, {rgb(0xFFFCEB), rgb(0xFFF0C2), rgb(0xE8D79E)}));
    // Spots on the moon, given in moon radii so they follow its size. All stay inside the disc:
    // the second is about 0.41 from the centre and 0.16 in radius. The first item spells out
    // std::tuple because the type of the list is deduced from it.
    for (auto [x, y, r] :
         {std::tuple{-0.3f, -0.1f, 0.2f}, {0.28f, 0.3f, 0.16f}, {0.25f, -0.35f, 0.1f}, {-0.1f, 0.45f, 0.09f}})
        img.fillCircle(moon + Vector2{x, y} * mr, r * mr, rgb(0xE3D08F, 0.6f));
    cloudLayer(img, 4, 0.25f * h, 0.8f * h, rgb(0x5A6AB0), rgb(0x2A3574), 0.3f);
}

// Filled area under a wavy line: y = baseY + sum of sines.
Points ridge(const Image& img, float baseY, std::initializer_list<std::array<float, 3>> waves) {
    // Each wave is amplitude, number of waves across the picture, and phase in radians. The
    // amplitude is in pixels and doesn't scale, unlike baseY, which callers derive from the
    // height: {6, 1.3, 0.4} swings 6 pixels either way, 1.3 times across the width.
    Points pts;
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // 96 steps give 97 points on the line, the first at x = 0 and the last at x = w. ridgeY relies
    // on x rising from point to point.
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        float x = w * static_cast<float>(i) / steps;
        float y = baseY;
        for (const auto& wv : waves)
            y += wv[0] * std::sin(x / w * 2 * kPi * wv[1] + wv[2]);
        pts.push_back({x, y});
    }
    // Two corners just outside the picture close the shape, so its sides and bottom edge don't
    // show. They must stay exactly two and last: ridgeY and the crest lines drop the final two
    // points to get the wavy line alone.
    pts.push_back({w + 2, h + 2});
    pts.push_back({-2, h + 2});
    return pts;
}

// Height of the line at x, for standing things on the ground. It takes the first segment whose
// right end reaches x and interpolates. On a picture 960 wide the points are 10 apart, so x = 25
// falls halfway between points 2 and 3.
float ridgeY(const Points& ridgePts, float x) {
    // The + 3 stops the search at the last wave point, keeping the two closing corners out of it.
    for (size_t i = 0; i + 3 < ridgePts.size(); ++i)
        if (ridgePts[i + 1].x >= x) {
            // The floor on the segment's width avoids a division by zero when two points share an
            // x.
            float t = (x - ridgePts[i].x) / std::max(ridgePts[i + 1].x - ridgePts[i].x, 1e-3f);
            return lerpf(ridgePts[i].y, ridgePts[i + 1].y, t);
        }
    // An x past the right end gets the height of the last wave point. Pass a result of ridge(): a
    // list that isn't empty needs at least three points for this index to be valid.
    return ridgePts.empty() ? 0 : ridgePts[ridgePts.size() - 3].y;
}

// Grass blades along a ridge line.
void grassTufts(Image& img, const Points& edge, int count, float height, Color dark, Color light) {
    // Each blade is a triangle rooted on the line or up to 0.3 of height under it, so the roots
    // don't form a visible row. Fill the ground before calling this, or the fill covers the lower
    // parts of the blades.
    for (int i = 0; i < count; ++i) {
        float x = Random::rangeF(0, static_cast<float>(img.width));
        float y = ridgeY(edge, x) + Random::rangeF(0.0f, 0.3f) * height;
        float lean = Random::rangeF(-0.35f, 0.35f) * height;
        float bh = height * Random::rangeF(0.6f, 1.1f), bw = height * 0.14f;
        Color c = mix(dark, light, Random::value());
        img.fillPolygon({{x - bw, y + 1}, {x + lean, y - bh}, {x + bw, y + 1}}, c);
    }
}

// A vertical gradient from top down to the picture's lower edge. Callers start it a little above
// the ridge's base line, so that the crests already lie within it.
Paint groundPaint(const Image& img, float top, Color a, Color b) {
    return Paint::linear({0, top}, {0, static_cast<float>(img.height)}, {a, b});
}

// Both hills are filled before any grass is drawn, and the flowers come last so that no blade
// crosses them.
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
        // ridgeY gives the crest at this x, and the random offset pushes the flower down onto the
        // slope. Without the offset all flowers would sit along the edge.
        smallFlower(img, {x, ridgeY(front, x) + Random::rangeF(0.1f, 0.35f) * h}, 0.02f * h, white(0.95f));
    }
}

void drawGroundFlowers(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Points back = ridge(img, 0.42f * h, {{{5, 1.6f, 1.4f}}, {{2, 4.0f, 0.0f}}});
    img.fillPolygon(back, groundPaint(img, 0.35f * h, rgb(0x8ED35E), rgb(0x5DAF3C)));
    // These flowers belong to the back slope and must be drawn before the front one is filled,
    // which then covers whatever reaches below its crest.
    for (int i = 0; i < 40; ++i) {
        float x = Random::rangeF(0, w);
        smallFlower(img, {x, ridgeY(back, x) + Random::rangeF(0.02f, 0.12f) * h}, 0.025f * h, randomPetal());
    }
    Points front = ridge(img, 0.58f * h, {{{6, 1.2f, 0.2f}}, {{3, 3.3f, 2.0f}}});
    img.fillPolygon(front, groundPaint(img, 0.52f * h, rgb(0x63C23C), rgb(0x35852A)));
    grassTufts(img, front, 110, 0.08f * h, rgb(0x3E9A2A), rgb(0x9BE063));
    // Tall flowers, each built stem first, then leaf, then bloom, so that the bloom covers the top
    // of its stem. The stem is measured upwards from base, hence the minus: y grows downwards.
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
        // A ripple is the top of a circle whose centre lies len below y, so the curve peaks at y.
        // The sweep from 240 to 300 degrees makes it as wide as len, since a 60-degree chord
        // equals the radius.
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
    // Five ribs fanned around the middle one: i - 2 runs from -2 to 2, which turns them from -36
    // to 36 degrees while shifting them sideways. The small ellipse after the loop covers their
    // lower ends.
    for (int i = 0; i < 5; ++i)
        img.fillEllipse(shell + Vector2{(i - 2) * 0.018f * h, 0}, {0.02f * h, 0.06f * h}, rgb(0xFFB8A8),
                        (i - 2) * 18.0f);
    img.fillEllipse(shell + Vector2{0, 0.045f * h}, {0.03f * h, 0.015f * h}, rgb(0xE88F7E));
    Vector2 star{0.72f * w, 0.82f * h};
    // The starfish's outline is a darker, slightly larger star beneath the lighter one. Both need
    // the same centre and the same turn of 12 degrees, or the rim comes out uneven.
    img.fillStar(star, 0.085f * h, 0.04f * h, 5, rgb(0xD9603A), 12, 0.015f * h);
    img.fillStar(star, 0.075f * h, 0.034f * h, 5, Paint::radial(star, 0.08f * h, {rgb(0xFFB36B), rgb(0xFF7A45)}), 12,
                 0.012f * h);
    // Tufts of dune grass on the back ridge, five blades from one root. The middle blade rises
    // 0.12 h, its neighbours 0.1 h and the outer two 0.08 h, which gives the tuft a rounded top.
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
        // One pine per seventh of the width, moved about within its slot, so the row has no large
        // gaps yet isn't regular.
        float x = (static_cast<float>(i) + Random::rangeF(0.1f, 0.9f)) * w / 7.0f;
        float base = 0.5f * h, th = Random::rangeF(0.3f, 0.45f) * h, tw = th * 0.45f;
        // Three tiers from the top down, each covering the lower edge of the one above. The first
        // ends 0.55 th above base while the second starts at 0.72 th, so no gap shows. The last
        // ends 0.01 th below base, about on the back drift's line, and the drifts are filled
        // afterwards.
        for (int k = 0; k < 3; ++k) {
            float top = base - th + k * th * 0.28f, bot = top + th * 0.45f, half = tw * (0.55f + 0.25f * k);
            Points tier = Image::roundCorners({{x, top}, {x + half, bot}, {x - half, bot}}, 0.01f * h);
            img.fillPolygon(tier, Paint::linear({x - half, 0}, {x + half, 0}, {rgb(0x3F8A6E), rgb(0x2A6552)}));
            // The snow is the tier's own triangle scaled to 0.45 from the same tip, so its sides
            // follow the slopes of the tree.
            img.fillPolygon(Image::roundCorners({{x, top},
                                                 {x + half * 0.45f, top + (bot - top) * 0.45f},
                                                 {x - half * 0.45f, top + (bot - top) * 0.45f}},
                                                0.008f * h),
                            rgb(0xF4FAFF));
        }
    }
    Points back = ridge(img, 0.5f * h, {{{7, 1.2f, 1.2f}}, {{3, 2.9f, 0.4f}}});
    img.fillPolygon(back, groundPaint(img, 0.42f * h, rgb(0xF6FBFF), rgb(0xCFE2F5)));
    Points front = ridge(img, 0.66f * h, {{{8, 1.0f, 2.9f}}, {{3, 3.1f, 1.4f}}});
    img.fillPolygon(front, groundPaint(img, 0.58f * h, rgb(0xFFFFFF), rgb(0xBCD6F0)));
    // A blue shadow line under each drift's crest keeps white on white readable.
    Points crest(front.begin(), front.end() - 2);
    // crest leaves out the two closing corners; with them the stroke would also run down the side
    // and along the bottom. The shift of 0.012 h is more than half the stroke's width, so the line
    // lies inside the drift.
    for (Vector2& p : crest)
        p.y += 0.012f * h;
    img.strokePolyline(crest, 0.01f * h, rgb(0x9BBEE6, 0.6f));
    for (int i = 0; i < 30; ++i) {
        float x = Random::rangeF(0, w), y = ridgeY(front, x) + Random::rangeF(0.05f, 0.3f) * h;
        img.fillStar({x, y}, Random::rangeF(0.012f, 0.024f) * h, 0.004f * h, 4, white(0.95f));
    }
}

// Nine points 40 degrees apart make the outline, with a sine varying the radius between 0.7 and 1
// r. seedAngle both turns the shape and shifts that sine. Callers pass 0 to 40, one full step
// between points.
void boulder(Image& img, Vector2 c, float r, float seedAngle) {
    Points pts;
    for (int i = 0; i < 9; ++i) {
        float a = (static_cast<float>(i) * 40.0f + seedAngle) * kDeg2Rad;
        float rr = r * (0.85f + 0.15f * std::sin(static_cast<float>(i) * 2.3f + seedAngle));
        pts.push_back(c + Vector2{std::cos(a) * rr * 1.25f, std::sin(a) * rr * 0.8f});
    }
    // Cuts the lower side flat so that the rock sits on the ground instead of looking like a ball.
    // This goes before the rounding, which then softens the new corners as well.
    for (Vector2& p : pts)
        p.y = std::min(p.y, c.y + r * 0.45f);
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
    // The far boulders stand on the back ridge and are drawn before the front ground, so that it
    // can cover their feet. Each keeps to the middle 60 percent of its own slot, which leaves
    // neighbours at least 0.4 of a slot apart.
    for (int i = 0; i < 6; ++i) {
        float x = (static_cast<float>(i) + Random::rangeF(0.2f, 0.8f)) * w / 6.0f;
        boulder(img, {x, ridgeY(back, x) + 0.04f * h}, Random::rangeF(0.1f, 0.18f) * h, Random::rangeF(0, 40));
    }
    Points front = ridge(img, 0.64f * h, {{{5, 1.2f, 1.9f}}, {{3, 3.0f, 0.7f}}});
    img.fillPolygon(front, groundPaint(img, 0.58f * h, rgb(0xB08A64), rgb(0x7E5D43)));
    Points grassEdge(front.begin(), front.end() - 2);
    // A band of turf centred on the crest, half above it and half over the soil. The closing
    // corners are left out here too, or the green would frame the whole ground.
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
    // The outline is turned by deg but the gradient isn't: it runs from upper left to lower right
    // for each leaf, so scattered leaves look lit from one side.
    Points leaf = fitted(leafShape(0.5f), c, len * 0.5f, deg);
    img.fillPolygon(leaf, Paint::linear(c - Vector2{len, len} * 0.5f, c + Vector2{len, len} * 0.5f,
                                        {lighter(col, 0.25f), darker(col, 0.2f)}));
    // The vein is drawn separately, so it needs the same angle as the outline. Its width has a
    // floor of 0.8 pixels to keep it visible on small leaves.
    float a = deg * kDeg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    img.line(c - d * (len * 0.42f), c + d * (len * 0.4f), std::max(0.8f, len * 0.04f), fade(darker(col, 0.3f), 0.45f));
}

void drawGroundAutumn(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // Both loops below pick from this list with Random::range(0, 4), so a change in the number of
    // colours needs a change of that bound in both places.
    const Color leaves[] = {rgb(0xE8542E), rgb(0xF28C28), rgb(0xF7C236), rgb(0xC0392B), rgb(0xB5651D)};
    Points back = ridge(img, 0.44f * h, {{{6, 1.1f, 2.4f}}, {{3, 2.6f, 0.2f}}});
    img.fillPolygon(back, groundPaint(img, 0.38f * h, rgb(0xD9A050), rgb(0xB77A35)));
    // Leaves on the far slope, smaller than those in front, drawn before the front slope so that
    // it overlaps them.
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
    // The sandy shore is the pond's ellipse enlarged by the same 0.012 h on both axes and drawn
    // under the water, leaving a rim of even thickness at the sides and ends.
    img.fillEllipse(pc, pr + Vector2{0.012f * h, 0.012f * h}, rgb(0xC9B27A));
    img.fillEllipse(
        pc, pr,
        Paint::linear(pc - Vector2{0, pr.y}, pc + Vector2{0, pr.y}, {rgb(0x7FD3F0), rgb(0x3A9BD0), rgb(0x2A78B8)}));
    for (int i = 0; i < 6; ++i) {
        // The ripple centres stay on the water even at the extremes: (0.3 / 0.4)² + (0.12 / 0.2)²
        // = 0.92, which is under 1. A wider range would put ripples on the grass.
        Vector2 rp = pc + Vector2{Random::rangeF(-0.3f, 0.3f) * w, Random::rangeF(-0.1f, 0.12f) * h};
        img.strokePolyline(arc(rp, 0.05f * h, 200, 340, 10), 0.008f * h, white(0.5f));
    }
    for (int i = 0; i < 5; ++i) {
        // The pads are spaced 0.15 w apart around the pond's centre, with a few pixels of jitter,
        // so they reach from about -0.3 w to 0.3 w.
        Vector2 lp = pc + Vector2{(static_cast<float>(i) - 2) * 0.15f * w + Random::rangeF(-8, 8),
                                  Random::rangeF(-0.08f, 0.1f) * h};
        float lr = Random::rangeF(0.045f, 0.07f) * h;
        float notch = Random::rangeF(0, 360);
        // The pad is a pie shape: its centre plus an arc of 310 degrees, which leaves a slit of 50
        // degrees pointing in a random direction.
        Points pad = concat({{lp}, arc(lp, lr, notch + 25, notch + 335, 28)});
        // Flattens the finished pad around its centre line so it seems to lie on the water. Doing
        // it after the arc is built flattens the slit along with the rest.
        for (Vector2& p : pad)
            p.y = lp.y + (p.y - lp.y) * 0.55f;
        img.fillPolygon(pad, Paint::linear(lp - Vector2{0, lr}, lp + Vector2{0, lr}, {rgb(0x7FCC52), rgb(0x3F8F2C)}));
        // Pads 1 and 3 carry a flower: six petals fanned from -55 to 55 degrees, with the yellow
        // heart drawn last over their middle.
        if (i == 1 || i == 3) {
            Vector2 fl = lp - Vector2{0, 0.02f * h};
            for (int k = 0; k < 6; ++k)
                img.fillEllipse(fl + Vector2{(k - 2.5f) * 0.012f * h, 0}, {0.012f * h, 0.035f * h}, rgb(0xFF9ECB),
                                (k - 2.5f) * 22.0f);
            img.fillCircle(fl + Vector2{0, 0.01f * h}, 0.012f * h, rgb(0xFFE066));
        }
    }
    // Reeds and cattails on the banks.
    for (float x : {0.04f * w, 0.08f * w, 0.11f * w, 0.9f * w, 0.93f * w, 0.97f * w}) {
        // The reeds are rooted 0.3 h below the bank's line, down beside the pond, and grow 0.4 to
        // 0.55 h upwards from there. The brown head hangs 0.02 h below the tip so that a bit of
        // stalk shows above it.
        float base = ridgeY(bank, x) + 0.3f * h, top = base - Random::rangeF(0.4f, 0.55f) * h;
        img.line({x, base}, {x + 0.01f * h, top}, 0.015f * h, rgb(0x4E8A32));
        img.fillRoundedRect({x - 0.012f * h, top + 0.02f * h}, {0.034f * h, 0.12f * h}, 0.017f * h, rgb(0x7A4A2A));
        img.fillEllipse({x + 0.04f * h, base - 0.15f * h}, {0.08f * h, 0.012f * h}, rgb(0x5FA83E), -60);
    }
    grassTufts(img, bank, 70, 0.07f * h, rgb(0x4A9A32), rgb(0xA8E070));
}

// base is the foot of the stem. size is both the width of the cap and roughly the full height: the
// cap's centre is 0.52 size above the foot and the dome adds another 0.5.
void mushroom(Image& img, Vector2 base, float size, Color cap) {
    float sw = size * 0.22f, sh = size * 0.55f;
    img.fillRoundedRect(
        base - Vector2{sw * 0.5f, sh}, {sw, sh}, sw * 0.4f,
        Paint::linear(base - Vector2{sw * 0.5f, 0}, base + Vector2{sw * 0.5f, 0}, {rgb(0xFFF8E8), rgb(0xE3D2B8)}));
    // The cap's centre lies slightly below the top of the stem, and the cap is drawn after it, so
    // the join is hidden.
    Vector2 cc = base - Vector2{0, sh * 0.95f};
    Points capShape = concat({arc(cc, size * 0.5f, 180, 360, 24),
                              {cc + Vector2{size * 0.5f, size * 0.06f}, cc + Vector2{-size * 0.5f, size * 0.06f}}});
    capShape = Image::roundCorners(capShape, size * 0.06f);
    img.fillPolygon(capShape, Paint::radial(cc - Vector2{size * 0.15f, size * 0.3f}, size * 0.7f,
                                            {lighter(cap, 0.3f), cap, darker(cap, 0.3f)}));
    // The white dots are placed in shares of size around the cap's centre, all inside the dome's
    // radius of 0.5. The third, for instance, reaches about 0.3 + 0.06.
    for (auto [x, y, r] :
         {std::tuple{-0.25f, -0.15f, 0.08f}, {0.05f, -0.32f, 0.07f}, {0.28f, -0.12f, 0.06f}, {0.0f, -0.08f, 0.05f}})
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
    // Fixed places across the width keep the large mushrooms apart; only a small jitter and the
    // depth on the slope are random. They follow the grass so that no blades cover them.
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
    // Ordered from far to near, and the loop depends on it: each hill is filled over the one
    // before. amp is in pixels, as ridge() expects, and falls from 14 to 8 while the colours grow
    // deeper.
    const Layer layers[] = {{0.25f * h, 14, 1.2f, 0.3f, rgb(0xB9E6A4), rgb(0x98D488)},
                            {0.42f * h, 12, 1.6f, 2.1f, rgb(0x8FD46A), rgb(0x6FBF55)},
                            {0.58f * h, 10, 1.1f, 4.0f, rgb(0x67C24A), rgb(0x4AA53A)},
                            {0.74f * h, 8, 1.4f, 1.2f, rgb(0x4CB03A), rgb(0x2F8A2A)}};
    for (int li = 0; li < 4; ++li) {
        const Layer& l = layers[li];
        // The second wave is derived from the first, lower and faster, so one row of the table
        // describes a hill: amp 14 and freq 1.2 add a wave of 4.2 pixels at 3.24.
        Points hill = ridge(img, l.base, {{{l.amp, l.freq, l.phase}}, {{l.amp * 0.3f, l.freq * 2.7f, l.phase * 1.7f}}});
        img.fillPolygon(hill, groundPaint(img, l.base - l.amp, l.top, l.bottom));
        Points crest(hill.begin(), hill.end() - 2);
        for (Vector2& p : crest)
            p.y += 0.01f * h;
        img.strokePolyline(crest, 0.012f * h, fade(lighter(l.top, 0.4f), 0.7f));
        // Trees grow on the two far hills and are smaller on the farthest. They are drawn within
        // the loop so that the next hill can cover them.
        if (li == 0 || li == 1) {
            for (int t = 0; t < 6; ++t) {
                float x = Random::rangeF(0, w), y = ridgeY(hill, x) + 0.01f * h;
                float tr = (li == 0 ? 0.035f : 0.05f) * h;
                img.line({x, y}, {x, y - tr * 1.5f}, tr * 0.3f, rgb(0x7A5A3A));
                // The crown's centre is 1.8 tr above the ground and its radius is tr, so it starts
                // at 0.8 tr and hides the upper part of the trunk, which ends at 1.5 tr.
                img.fillCircle({x, y - tr * 1.8f}, tr,
                               Paint::radial({x - tr * 0.3f, y - tr * 2.1f}, tr * 1.4f,
                                             {lighter(l.bottom, 0.1f), darker(l.bottom, 0.25f)}));
            }
        }
    }
    // These flowers use plain heights instead of ridgeY. That works because they start at 0.82 h,
    // while the nearest hill's base line is at 0.74 h.
    for (int i = 0; i < 20; ++i)
        smallFlower(img, {Random::rangeF(0, w), Random::rangeF(0.82f, 0.97f) * h}, 0.02f * h, randomPetal());
}

void drawGroundFence(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // Bushes behind the fence.
    for (int i = 0; i < 9; ++i) {
        float x = (static_cast<float>(i) + 0.5f) * w / 9.0f + Random::rangeF(-10, 10);
        float r = Random::rangeF(0.14f, 0.2f) * h;
        // A bush is three overlapping circles, the middle one larger and raised by 0.3 r.
        for (int k = -1; k <= 1; ++k) {
            Vector2 c{x + k * r * 0.7f, 0.42f * h - (k == 0 ? r * 0.3f : 0)};
            img.fillCircle(c, r * (k == 0 ? 1.0f : 0.8f),
                           Paint::radial(c - Vector2{r * 0.3f, r * 0.4f}, r * 1.4f, {rgb(0x6CC24A), rgb(0x3F8F33)}));
        }
        if (i % 2 == 0)
            smallFlower(img, {x, 0.36f * h}, 0.03f * h, randomPetal());
    }
    float railTop = 0.42f * h, railBottom = 0.62f * h;
    // One gradient in picture coordinates for rails and posts alike, so the wood is shaded by
    // height in the picture and matches where they cross.
    Paint wood = Paint::linear({0, 0.2f * h}, {0, 0.8f * h}, {rgb(0xFFFFFF), rgb(0xE9E3D8)});
    Color line = rgb(0x9A8B78);
    // Each rail is drawn twice, first in the outline colour and then in wood inset by 0.008 h at
    // top and bottom. Both run past the picture's sides so that the fence seems to continue.
    img.fillRoundedRect({-4, railTop - 0.02f * h}, {w + 8, 0.06f * h}, 0.02f * h, line);
    img.fillRoundedRect({-4, railTop - 0.012f * h}, {w + 8, 0.044f * h}, 0.02f * h, wood);
    img.fillRoundedRect({-4, railBottom - 0.02f * h}, {w + 8, 0.06f * h}, 0.02f * h, line);
    img.fillRoundedRect({-4, railBottom - 0.012f * h}, {w + 8, 0.044f * h}, 0.02f * h, wood);
    float pw = 0.1f * h, gap = 0.06f * h;
    // The spacing depends on the height only, one post every 0.16 h, so a wider picture gets more
    // posts. The height must be above zero, or x would never advance and the loop wouldn't end.
    for (float x = 0.02f * h; x < w; x += pw + gap) {
        Points post = Image::roundCorners(
            {{x, 0.3f * h}, {x + pw * 0.5f, 0.22f * h}, {x + pw, 0.3f * h}, {x + pw, 0.8f * h}, {x, 0.8f * h}},
            0.015f * h);
        // Stroke first, then fill: the wood covers the inner half of the line and 0.006 h of
        // outline remains outside.
        img.strokePolyline(post, 0.012f * h, line, true);
        img.fillPolygon(post, wood);
        img.fillRoundedRect({x + pw * 0.15f, 0.3f * h}, {pw * 0.18f, 0.45f * h}, pw * 0.09f, white(0.6f));
    }
    // The lawn comes after the posts because it hides their feet: they run down to 0.8 h while the
    // lawn's base line is at 0.72 h.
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
    // The circle is as wide as the tail's lower edge. Moving it up by half a pixel makes the two
    // overlap, so no thin gap shows between them.
    img.fillCircle({w * 0.5f, h - r - 0.5f}, r, rgb(0xEAF5FF, 0.9f));
}

void drawDropSnow(Image& img) {
    Vector2 c{img.width * 0.5f, img.height * 0.5f};
    float r = img.width * 0.5f;
    img.fillCircle(c, r, Paint::radial(c, r, {white(0.9f), white(0.55f), white(0)}));
    // Three lines through the centre, at 90, 150 and 210 degrees, make the six arms of the flake.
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
    // The arc's centre lies below the picture. At the table's 2 to 1 shape its radius of 0.3 w is
    // 0.6 h, so the top of the splash comes to 0.45 h.
    img.strokePolyline(arc({w * 0.5f, h * 1.05f}, w * 0.3f, 205, 335, 20), h * 0.08f, water);
    for (auto [x, y, r] : {std::tuple{0.18f, 0.45f, 0.05f},
                           {0.35f, 0.2f, 0.06f},
                           {0.55f, 0.12f, 0.055f},
                           {0.72f, 0.28f, 0.05f},
                           {0.86f, 0.5f, 0.04f}})
        img.fillCircle({x * w, y * h}, r * w, water);
}

void drawSplashSnow(Image& img) {
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    for (auto [x, y, r] : {std::tuple{0.3f, 0.78f, 0.12f},
                           {0.5f, 0.72f, 0.15f},
                           {0.7f, 0.8f, 0.11f},
                           {0.2f, 0.5f, 0.05f},
                           {0.42f, 0.35f, 0.06f},
                           {0.62f, 0.3f, 0.05f},
                           {0.82f, 0.52f, 0.045f}})
        img.fillCircle({x * w, y * h}, r * w * 0.5f, white(0.95f));
    // A low mound joins the three large puffs at the foot; the blur after it softens the whole
    // splash.
    img.fillEllipse({w * 0.5f, h * 0.88f}, {w * 0.35f, h * 0.1f}, white(0.9f));
    img.boxBlur(1, 1);
}

// ---- Fruit thrown across the title screen ---------------------------------------------

const Color kFruitLine = rgb(0x4A2F2A);

void fruitLeaf(Image& img, Vector2 at, float len, float deg) {
    Points leaf = fitted(leafShape(0.4f), at, len * 0.45f, deg);
    // The outline is stroked first and the fill covers its inner half, so 0.04 len of it stays
    // visible around the leaf.
    img.strokePolyline(leaf, len * 0.08f, kFruitLine, true);
    img.fillPolygon(leaf, Paint::linear(at - Vector2{0, len * 0.3f}, at + Vector2{0, len * 0.3f},
                                        {rgb(0x8EDB5A), rgb(0x3E9A2E)}));
}

void roundFruit(Image& img, Vector2 c, float r, Color base, Color deep) {
    glossySphere(img, c, r, base, deep, r * 0.07f);
}

void drawFruitApple(Image& img) {
    // All fruits are laid out from the width alone, so they need a square picture, as the table
    // gives them.
    float w = static_cast<float>(img.width);
    Vector2 c{w * 0.5f, w * 0.56f};
    float r = w * 0.38f;
    // The stalk starts inside the apple and is drawn before it, so the fruit hides its lower end.
    img.line(c - Vector2{0, r * 0.8f}, c - Vector2{-r * 0.15f, r * 1.25f}, r * 0.12f, rgb(0x6E4424));
    roundFruit(img, c, r, rgb(0xF0453A), rgb(0x9E1C22));
    fruitLeaf(img, c + Vector2{r * 0.45f, -r * 1.05f}, r * 1.2f, -25);
}

void drawFruitOrange(Image& img) {
    float w = static_cast<float>(img.width);
    Vector2 c{w * 0.5f, w * 0.54f};
    float r = w * 0.4f;
    roundFruit(img, c, r, rgb(0xFFA12E), rgb(0xC8601A));
    for (int i = 0; i < 14; ++i) {
        // The distance stops at 0.8 r, which keeps the pores clear of the outline.
        float a = Random::rangeF(0, 2 * kPi), d = Random::rangeF(0.2f, 0.8f) * r;
        img.fillCircle(c + Vector2{std::cos(a), std::sin(a)} * d, r * 0.035f, rgb(0xD8721E, 0.6f));
    }
    fruitLeaf(img, c + Vector2{r * 0.35f, -r * 1.0f}, r * 1.1f, -15);
}

void drawFruitCherries(Image& img) {
    float w = static_cast<float>(img.width);
    float r = w * 0.2f;
    Vector2 a{w * 0.3f, w * 0.72f}, b{w * 0.68f, w * 0.7f}, top{w * 0.56f, w * 0.14f};
    // Both stalks begin inside their cherry, 0.9 r above its centre, and meet at top. The cherries
    // are drawn afterwards and cover the lower ends; the leaf is placed beside the joint.
    img.strokePolyline(cubic(a - Vector2{0, r * 0.9f}, a - Vector2{0, r * 2.2f}, top + Vector2{-r, r * 0.6f}, top, 14),
                       r * 0.16f, rgb(0x5E8A2A));
    img.strokePolyline(cubic(b - Vector2{0, r * 0.9f}, b - Vector2{0, r * 2.0f}, top + Vector2{r * 0.3f, r}, top, 14),
                       r * 0.16f, rgb(0x5E8A2A));
    roundFruit(img, a, r, rgb(0xE8283E), rgb(0x8A0E22));
    roundFruit(img, b, r, rgb(0xE8283E), rgb(0x8A0E22));
    fruitLeaf(img, top + Vector2{r * 0.9f, r * 0.1f}, r * 1.9f, -10);
}

void drawFruitPear(Image& img) {
    float w = static_cast<float>(img.width);
    Vector2 low{w * 0.5f, w * 0.64f}, high{w * 0.5f, w * 0.36f};
    float r = w * 0.3f;
    Color base = rgb(0xC5DE4A), deep = rgb(0x7C9A1E);
    img.line(high - Vector2{0, r * 0.6f}, high - Vector2{-r * 0.12f, r * 1.1f}, r * 0.13f, rgb(0x6E4424));
    // Both dark circles go down before either light one, so the outline follows the two as a
    // single shape. Finishing one circle at a time would leave a dark ring across the pear's neck.
    img.fillCircle(high, r * 0.66f, darker(deep, 0.35f));
    img.fillCircle(low, r, darker(deep, 0.35f));
    img.fillCircle(high, r * 0.6f, Paint::radial(high - Vector2{r * 0.2f, r * 0.2f}, r, {lighter(base, 0.4f), base}));
    img.fillCircle(low, r * 0.94f,
                   Paint::radial(low - Vector2{r * 0.3f, r * 0.4f}, r * 1.5f, {lighter(base, 0.4f), base, deep}));
    gloss(img, low, r * 0.94f, 0.8f);
    fruitLeaf(img, high + Vector2{r * 0.5f, -r * 0.95f}, r * 1.3f, -30);
}

void drawFruitStrawberry(Image& img) {
    float w = static_cast<float>(img.width);
    Points berry = fitted(heartShape(), {w * 0.5f, w * 0.56f}, w * 0.72f);
    img.strokePolyline(berry, w * 0.04f, rgb(0x8A1020), true);
    img.fillPolygon(berry, Paint::radial({w * 0.4f, w * 0.42f}, w * 0.5f, {rgb(0xFF6A6A), rgb(0xE0283A), rgb(0xA8142A)}));
    // Row 0 has two seeds and row 3 has five, each row centred on the berry. The spacing tightens
    // downwards: row 0 puts its seeds at 0.44 w and 0.56 w, while in row 3 they are 0.077 w apart.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k <= row + 1; ++k) {
            float y = w * (0.4f + row * 0.1f), x = w * (0.5f + (k - (row + 1) * 0.5f) * 0.12f * (1 - row * 0.12f));
            img.fillEllipse({x, y}, {w * 0.012f, w * 0.02f}, rgb(0xFFE68A));
        }
    // The angle also sets the sideways shift: -60 degrees moves a leaf 0.15 w to the left, 20
    // degrees moves one 0.05 w to the right. The green circle is drawn last, over the middle of
    // the crown.
    for (float deg : {-60.0f, -20.0f, 20.0f, 60.0f})
        fruitLeaf(img, Vector2{w * 0.5f, w * 0.25f} + Vector2{deg * 0.0025f * w, 0}, w * 0.35f, deg);
    img.fillCircle({w * 0.5f, w * 0.24f}, w * 0.04f, rgb(0x3E9A2E));
}

// One length of the vine grown along a side wall, its stem a quarter of the way across and
// its leaves reaching into the field; lengths stack seamlessly (whole waves, leaves clear of
// the ends). Drawn for the left wall and mirrored for the right.
void drawWallVine(Image& img) {
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const float stemX = w * 0.25f, amp = w * 0.04f;
    // 4 * kPi over the height is two full waves, so the stem leaves the bottom at the same x and
    // slope as it enters the top. A fraction of a wave would break the line where lengths meet.
    auto stemAt = [&](float y) { return Vector2{stemX + amp * std::sin(y / h * 4 * kPi), y}; };
    Points stem;
    for (int i = 0; i <= 64; ++i) stem.push_back(stemAt(h * static_cast<float>(i) / 64));
    const Color dark = rgb(0x1F3F16);
    for (int k = 0; k < 6; ++k) {
        // Leaves sit in the middle of six equal parts, so the first and last are a twelfth of the
        // height away from the ends.
        const float t = (0.5f + static_cast<float>(k)) / 6.0f;
        const Vector2 at = stemAt(h * t);
        // Leaves 2 and 5 point to the wall and are shorter; the other four point into the field.
        // dir turns the tilt around as well, so both kinds lean alike when mirrored.
        const bool inward = k % 3 != 2;
        const float len = w * (inward ? 0.66f : 0.4f) * (k % 2 ? 0.9f : 1.0f);
        const float dir = inward ? 1.0f : -1.0f;
        const float tilt = (k % 2 ? 24.0f : -20.0f) * dir;
        Points leaf = fitted(Points{{0, 0}, {0.45f, -0.3f}, {1, 0}, {0.45f, 0.3f}}, at + Vector2{dir * len * 0.5f, 0},
                             len * 0.6f, tilt);
        leaf = Image::roundCorners(leaf, len * 0.18f);
        img.fillPolygon(leaf, Paint::linear(at, at + Vector2{dir * len, 0}, {rgb(0x3F8A24), rgb(0x86D446)}));
        img.strokePolyline(leaf, w * 0.03f, dark, true);
        img.strokePolyline({at, at + Vector2{dir * len * 0.8f, 0}}, w * 0.018f, rgb(0x2E6A1C));
    }
    // The stem is laid over the leaves to hide where they attach. Its three strokes narrow from
    // dark to light, leaving a dark edge of 0.04 w on each side of the green.
    img.strokePolyline(stem, w * 0.26f, dark);
    img.strokePolyline(stem, w * 0.18f, rgb(0x4E8F2C));
    img.strokePolyline(stem, w * 0.05f, rgb(0x9AD866, 0.8f));
}

}  // namespace

// The drawing functions above are local to this source, so the table is how they are reached: a
// new picture needs an entry here. It is built on the first call and lives until the program ends,
// so the returned reference stays valid.
const std::vector<ArtEntry>& scenery() {
    static const std::vector<ArtEntry> entries = {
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
        {"wall_vine", {0.5f, 2.4f}, kPx, drawWallVine},
        {"drop_rain", {0.06f, 0.3f}, kPx, drawDropRain},
        {"drop_snow", {0.15f, 0.15f}, kPx, drawDropSnow},
        {"splash_rain", {0.4f, 0.2f}, kPx, drawSplashRain},
        {"splash_snow", {0.4f, 0.2f}, kPx, drawSplashSnow},
        {"fruit_apple", {0.8f, 0.8f}, kPx, drawFruitApple},
        {"fruit_orange", {0.8f, 0.8f}, kPx, drawFruitOrange},
        {"fruit_cherries", {0.8f, 0.8f}, kPx, drawFruitCherries},
        {"fruit_pear", {0.8f, 0.8f}, kPx, drawFruitPear},
        {"fruit_strawberry", {0.8f, 0.8f}, kPx, drawFruitStrawberry},
    };
    return entries;
}

}  // namespace bs::art
