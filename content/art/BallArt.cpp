// Balls and special balls: the five colours, light, cloud, black hole, rainbow, fire, centre ball, empty filler,
// animal to rescue, rainbow field ball.
#include "content/art/ArtKit.h"

namespace bs::art {

// All measures come from ballFrame, and so from the image's width: r is 48 hundredths of it and
// the outline 2.4, so a canvas of another size gets the same picture. The sphere goes first
// because it would cover the mark. embossed then lays a light copy of the drop 0.05r lower, and
// the strip of it left showing under the darker face is the pressed edge.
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
    // The height given to fitted is measured before the turn: the raw leaf is 2 long and 0.8 high,
    // so 0.34r of height makes it 0.85r long, and only then is it turned by -40 degrees, right end
    // up.
    Points leaf = fitted(leafShape(0.4f), c, 0.34f * r, -40);
    embossed(img, leaf, base, deep, 0.05f * r);
    // The vein has to follow the leaf's turn: it rises 0.5r over 0.57r, about 41 degrees. Change
    // the leaf's angle and these two points must change too.
    Vector2 tip = c + Vector2{-0.3f, 0.26f} * r, end = c + Vector2{0.27f, -0.24f} * r;
    img.line(tip, end, 0.05f * r, fade(lighter(base, 0.25f), 0.9f));
}

void drawBallRed(Image& img) {
    Color base = rgb(0xF0393D), deep = rgb(0xA8101F);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    // The raw heart runs to 16 units on either side; fitted centres it by its bounding box and
    // scales it to 0.56r, so those units never matter here.
    embossed(img, fitted(heartShape(), c + Vector2{0, 0.03f * r}, 0.56f * r), base, deep, 0.05f * r);
}

void drawBallViolet(Image& img) {
    Color base = rgb(0xA155E8), deep = rgb(0x5A1FA6);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    // The rounding of 0.12 is in the units of the raw diamond, which is 2 high. fitted measures
    // the outline already rounded, so the mark still comes out 0.64r high.
    Points diamond = Image::roundCorners({{0, -1}, {0.72f, -0.1f}, {0, 1}, {-0.72f, -0.1f}}, 0.12f);
    embossed(img, fitted(diamond, c, 0.64f * r), base, deep, 0.05f * r);
}

// The raw crescent opens to the right; the turn of -25 degrees lifts that opening towards the
// upper right, and the mark sits slightly left of and below the centre.
void drawBallYellow(Image& img) {
    Color base = rgb(0xFFCF1F), deep = rgb(0xE07E00);
    auto [c, r, line] = ballFrame(img);
    glossySphere(img, c, r, base, deep, line);
    // A crescent, not a star: the star is the mark of the target balls.
    embossed(img, fitted(crescentShape(), c + Vector2{-0.04f * r, 0.02f * r}, 0.7f * r, -25), base, deep, 0.05f * r);
}

// Painted from the back forwards: a glow that fades to nothing at r, the twelve rays, then the
// core. There is no dark outline at r as on the coloured balls, so the glow melts into what lies
// behind.
void drawBallLight(Image& img) {
    auto [c, r, line] = ballFrame(img);
    img.fillCircle(c, r, Paint::radial(c, r, {rgb(0xFFF7C2, 0.9f), rgb(0xFFE45C, 0.55f), rgb(0xFFD23A, 0)}));
    Points rays = Image::roundCorners(Image::starPoints(c, 0.98f * r, 0.72f * r, 12), 0.06f * r);
    img.fillPolygon(rays, Paint::radial(c, r, {rgb(0xFFE36B), rgb(0xFFC43A), rgb(0xFFA62B)}));
    float core = 0.7f * r;
    // The line is 0.05r wide, so this disc reaches 0.75r, past the 0.72r where the rays have their
    // inner corners. It hides them, and the core seems to sit on top of the rays.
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
    // The first puff is the large middle one; the loop under the face shading counts on that and
    // starts from 1. The nine others stand 40 degrees apart, from 10 to 330.
    std::vector<Puff> puffs{{c, 0.74f * r}};
    for (int i = 0; i < 9; ++i) {
        float a = (static_cast<float>(i) * 40.0f + 10.0f) * kDeg2Rad;
        // A rim puff reaches 0.68r + 0.31r = 0.99r, and 1.04r with its outline. That is 49.9
        // hundredths of the width, just inside the picture's half of 50, so larger puffs would be
        // cut off.
        puffs.push_back({c + Vector2{std::cos(a), std::sin(a)} * (0.68f * r), 0.31f * r});
    }
    // One gradient over the whole height of the ball, shared by all puffs, so that they blend into
    // one body instead of each being lit separately.
    Paint body = Paint::linear(c - Vector2{0, r}, c + Vector2{0, r}, {rgb(0xFFFFFF), rgb(0xF1F5FA), rgb(0xC9D4E2)});
    // All outlines come before all bodies. With outline and body painted puff by puff, the
    // outlines of later puffs would cut across earlier ones; this way only the outer contour keeps
    // its line.
    for (const Puff& p : puffs)
        img.fillCircle(p.at, p.radius + line, rgb(0x8C9CB4));
    for (const Puff& p : puffs)
        img.fillCircle(p.at, p.radius, body);
    // Each puff gets its own soft under-shade, which is what makes it read as fluffy.
    for (size_t i = 1; i < puffs.size(); ++i) {
        const Puff& p = puffs[i];
        img.fillCircle(p.at + Vector2{0, 0.05f * r}, p.radius * 0.92f,
                       Paint::radial(p.at + Vector2{-0.1f, -0.12f} * r, p.radius * 1.1f,
                                     {Color(0.6f, 0.68f, 0.8f, 0), Color(0.6f, 0.68f, 0.8f, 0.0f),
                                      Color(0.55f, 0.63f, 0.78f, 0.35f)}));
    }
    // A soft white patch over the middle evens out the shading of the rim puffs where they reach
    // inwards.
    img.fillCircle(c, 0.6f * r,
                   Paint::radial(c + Vector2{-0.1f, -0.15f} * r, 0.65f * r, {white(0.9f), white(0.6f), white(0)}));
    gloss(img, c, 0.8f * r, 0.8f);
}

void drawBallBlackHole(Image& img) {
    auto [c, r, line] = ballFrame(img);
    // The swirl is painted on an image of its own because its arms run over the edge and must be
    // clipped; clipping img itself would also cut off the halo painted there.
    Image swirl(img.width, img.height);
    swirl.fillCircle(c, r - line, Paint::radial(c, r, {rgb(0x050208), rgb(0x1B0B33), rgb(0x3E1470), rgb(0x7A3BD6)}));
    for (int arm = 0; arm < 3; ++arm) {
        Points spiral;
        for (int i = 0; i <= 40; ++i) {
            float t = static_cast<float>(i) / 40.0f;
            float a = (static_cast<float>(arm) * 120.0f + t * 300.0f) * kDeg2Rad;
            // Each arm turns 300 degrees while its radius grows from 0.16r to 0.96r: halfway, at t
            // = 0.5, it has turned 150 degrees and stands at 0.56r. Its end lies past the disc's
            // edge at 0.95r, hence the mask.
            float rr = (0.16f + 0.8f * t) * r;
            spiral.push_back(c + Vector2{std::cos(a), std::sin(a)} * rr);
        }
        // The wide faint stroke must come before the thin bright one, which then reads as the lit
        // core of the arm.
        swirl.strokePolyline(spiral, 0.11f * r, fade(rgb(0x9B5CFF), 0.45f));
        swirl.strokePolyline(spiral, 0.04f * r, fade(rgb(0xE7B8FF), 0.65f));
    }
    // The dark eye goes over the arms to hide their inner ends, which start at 0.16r.
    swirl.fillCircle(c, 0.26f * r, Paint::radial(c, 0.26f * r, {rgb(0x000000), rgb(0x000000), rgb(0x12062A, 0)}));
    Image mask(img.width, img.height);
    mask.fillCircle(c, r - line, Color::white());
    swirl.clipTo(mask);
    // The halo lies under the swirl, so it shows mainly in the rim between r - line and r.
    img.fillCircle(c, r, Paint::radial(c, r, {rgb(0x8A40FF, 0), rgb(0x8A40FF, 0.2f), rgb(0xC08BFF, 0.9f)}));
    img.blit(swirl, 0, 0);
    // This ring, at 0.94r, runs along the edge left by the clipping and covers it.
    img.ring(c, r - line * 1.2f, line * 1.4f, fade(rgb(0xC99BFF), 0.85f));
    gloss(img, c, r - line, 0.45f);
}

void drawBallRainbow(Image& img) {
    auto [c, r, line] = ballFrame(img);
    const Color bands[] = {rgb(0xFF4A4A), rgb(0xFF9A2E), rgb(0xFFE03A), rgb(0x4CD964), rgb(0x35A8FF), rgb(0x9B59F0)};
    // The stripes are plain rectangles larger than the ball, cut to a disc by the mask below. The
    // purple disc of full radius under them stays visible as the outline, one line wide.
    Image stripes(img.width, img.height);
    float tilt = -25 * kDeg2Rad;
    // y grows downwards, so with this tilt `across` points down the screen and the bands run from
    // red at the top to violet at the bottom.
    Vector2 along{std::cos(tilt), std::sin(tilt)}, across{-along.y, along.x};
    float bandWidth = 2 * r / 6.0f;
    for (int i = 0; i < 6; ++i) {
        // Bands are r/3 wide, and the two outer ones are stretched by r beyond the ball. Band 0
        // runs from -2r to -2r/3, band 1 from there to -r/3, band 5 from 2r/3 to 2r, so neighbours
        // share an edge and no gap opens at the rim.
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

// This ball does not use ballFrame: it is smaller (37 hundredths instead of 48) and sits 8 below
// the middle, which leaves room above for the flames. The flames come first and the ball covers
// their bases.
void drawBallFire(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 58 * s};
    float r = 37 * s;
    // Offsets and heights are in hundredths of the picture's width, tilts in degrees; a positive
    // tilt leans the tip to the right.
    struct Tongue {
        float x, height, width, tilt;
    };
    const Tongue outer[] = {{-30, 50, 24, -24}, {-15, 66, 28, -10}, {2, 78, 30, 0}, {18, 64, 28, 12}, {31, 48, 23, 26}};
    for (const Tongue& t : outer) {
        // fitted places a shape by its middle, so lifting it by half its height and lowering it by
        // 18 puts the base of an upright flame at 18 below the ball's centre, whatever its height.
        // The tallest has its middle at 58 - 39 + 18 = 37 and its base at 76, well inside the
        // ball, which ends at 95.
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
    // Everything scales with `size`. A petal reaches 0.52 + 0.5 = 1.02 sizes from the centre,
    // 1.055 with its outline, so the caller must leave that much room.
    float lineW = 0.035f * size;
    float dist = 0.52f * size, len = 0.5f * size, wide = 0.3f * size;
    Color line = darker(petalDeep, 0.35f);
    // All outlines are painted before any petal, so the petals cover the lines between them. The
    // first petal points straight up. With zero petals neither loop runs and only the centre is
    // painted.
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
    // The centre hides the inner ends of the petals, which start only 0.02 sizes from the middle.
    float cr = 0.42f * size;
    img.fillCircle(c, cr + lineW, rgb(0xC9700A));
    img.fillCircle(c, cr,
                   Paint::radial(c + Vector2{-0.3f, -0.35f} * cr, 1.5f * cr,
                                 {rgb(0xFFF3A0), rgb(0xFFD43B), rgb(0xF7A823), rgb(0xE08A10)}));
    // Face: eyes, cheeks and a smile, so the flower reads as a friend to rescue.
    Color eye = rgb(0x3A2418);
    for (float side : {-1.0f, 1.0f}) {
        Vector2 e = c + Vector2{side * 0.36f, -0.08f} * cr;
        img.fillEllipse(e, {0.11f * cr, 0.16f * cr}, eye);
        img.fillCircle(e + Vector2{-0.03f, -0.06f} * cr, 0.045f * cr, white());
        img.fillEllipse(c + Vector2{side * 0.6f, 0.22f} * cr, {0.16f * cr, 0.09f * cr}, rgb(0xFF7A7A, 0.55f));
    }
    // Angles run clockwise from the right, so an arc from 25 to 155 degrees passes through the
    // bottom and curves up at both ends: a smile.
    img.strokePolyline(arc(c + Vector2{0, 0.1f} * cr, 0.28f * cr, 25, 155, 16), 0.07f * cr, eye);
    gloss(img, c, cr, 0.6f);
}

void drawBallCenterball(Image& img) {
    float s = img.width / 100.0f;
    Vector2 c{50 * s, 50 * s};
    // Size 46 brings the outlined petals to 46 * 1.055 = 48.5 hundredths, just inside the half
    // width of 50.
    drawFlower(img, c, 46 * s, rgb(0xFF8FC7), rgb(0xE0408F), 10);
    img.dropShadow({0, 1.5f * s}, 3 * s, Color(0.25f, 0.05f, 0.2f, 0.35f));
}

// The bubble's fills are partly transparent, so the field shows through around the kitten. The
// kitten itself is opaque and painted from back to front.
void drawBallEmpty(Image& img) {
    auto [c, r, line] = ballFrame(img);
    img.fillCircle(
        c, r,
        Paint::radial(c + Vector2{0, -0.1f * r}, r, {rgb(0xEAF6FF, 0.3f), rgb(0xD4ECFF, 0.45f), rgb(0xB5DCFF, 0.75f)}));
    img.ring(c, r - line * 0.5f, line, fade(rgb(0x9CCBF0), 0.9f));
    // A sleeping kitten curled in the bubble.
    Color fur = rgb(0xF6D7B0), furLine = rgb(0xB98A5E);
    Vector2 h = c + Vector2{0, 0.08f} * r;
    float hr = 0.5f * r;
    Points earL = Image::roundCorners(
        {h + Vector2{-0.95f, -0.15f} * hr, h + Vector2{-0.75f, -1.05f} * hr, h + Vector2{-0.2f, -0.72f} * hr},
        0.12f * hr);
    // The right ear is the left one mirrored about the head's middle: a corner 0.95hr to the left
    // lands 0.95hr to the right.
    Points earR = earL;
    for (Vector2& p : earR)
        p.x = 2 * h.x - p.x;
    // The order makes one contour: ear and head lines first, then the ears' fur over the head's
    // line, then the head's fur over the ears' lower ends. No line is left between ear and head.
    img.strokePolyline(earL, 0.1f * hr, furLine, true);
    img.strokePolyline(earR, 0.1f * hr, furLine, true);
    img.fillEllipse(h, {hr + 0.05f * hr, 0.85f * hr + 0.05f * hr}, furLine);
    img.fillPolygon(earL, fur);
    img.fillPolygon(earR, fur);
    img.fillEllipse(h, {hr, 0.85f * hr}, Paint::linear(h - Vector2{0, hr}, h + Vector2{0, hr}, {rgb(0xFFE9CC), fur}));
    for (float side : {-1.0f, 1.0f}) {
        Points inner =
            fitted({{0, -1}, {0.6f, 0.5f}, {-0.6f, 0.5f}}, h + Vector2{side * 0.6f, -0.62f} * hr, 0.3f * hr, side * 22);
        img.fillPolygon(Image::roundCorners(inner, 0.04f * hr), rgb(0xFFB3B8));
        // The lids are arcs through the bottom, which read as closed eyes.
        img.strokePolyline(arc(h + Vector2{side * 0.4f, -0.12f} * hr, 0.2f * hr, 20, 160, 12), 0.07f * hr,
                           rgb(0x6B4A34));
        img.fillEllipse(h + Vector2{side * 0.62f, 0.2f} * hr, {0.16f * hr, 0.09f * hr}, rgb(0xFF9AA2, 0.5f));
        // Two whiskers a side, fanning out: 0.16hr apart at the cheek, 0.36hr apart at the tips.
        for (float k : {-1.0f, 1.0f})
            img.line(h + Vector2{side * 0.45f, 0.22f + k * 0.08f} * hr,
                     h + Vector2{side * 1.05f, 0.16f + k * 0.18f} * hr, 0.035f * hr, rgb(0xB98A5E, 0.7f));
    }
    img.fillEllipse(h + Vector2{0, 0.12f} * hr, {0.08f * hr, 0.055f * hr}, rgb(0xF27C8A));
    img.strokePolyline({h + Vector2{-0.12f, 0.28f} * hr, h + Vector2{0, 0.22f} * hr, h + Vector2{0.12f, 0.28f} * hr},
                       0.045f * hr, rgb(0x6B4A34));
    // Little "z"s of sleep.
    Vector2 z = c + Vector2{0.5f, -0.6f} * r;
    float zs = 0.12f * r;
    // One stroke through four corners, top left, top right, bottom left, bottom right, writes the
    // letter.
    img.strokePolyline({z, z + Vector2{zs, 0}, z + Vector2{0, zs}, z + Vector2{zs, zs}}, 0.035f * r, rgb(0x7DA7D9));
    gloss(img, c, r - line, 0.9f);
}

// A bear cub caught in a bubble, wide awake and waiting to be freed: the animal to rescue.
void drawBallAnimal(Image& img) {
    auto [c, r, line] = ballFrame(img);
    img.fillCircle(c, r, rgb(0x3E8F3A));
    img.fillCircle(c, r - line,
                   Paint::radial(c + Vector2{0, -0.15f * r}, r, {rgb(0xF4FFE8), rgb(0xCDEFB4), rgb(0x8ACB6A)}));
    Color fur = rgb(0xB87A4B), furDeep = rgb(0x7A4A26), muzzle = rgb(0xF3D9B8), ink = rgb(0x3A2418);
    Vector2 h = c + Vector2{0, 0.1f} * r;
    float hr = 0.52f * r;
    // The ears come before the head, whose outline and fur then cover their lower parts. Each
    // outline is the same shape in dark fur, one line larger, painted beneath.
    for (float side : {-1.0f, 1.0f}) {
        Vector2 ear = h + Vector2{side * 0.78f, -0.78f} * hr;
        img.fillCircle(ear, 0.36f * hr + line, furDeep);
        img.fillCircle(ear, 0.36f * hr, fur);
        img.fillCircle(ear, 0.2f * hr, rgb(0xF2A7A0));
    }
    img.fillEllipse(h, {hr + line, 0.9f * hr + line}, furDeep);
    img.fillEllipse(h, {hr, 0.9f * hr},
                    Paint::radial(h + Vector2{-0.25f, -0.3f} * hr, 1.4f * hr, {rgb(0xD9A06E), fur, furDeep}));
    img.fillEllipse(h + Vector2{0, 0.32f} * hr, {0.42f * hr, 0.3f * hr}, muzzle);
    img.fillEllipse(h + Vector2{0, 0.2f} * hr, {0.13f * hr, 0.09f * hr}, ink);
    img.strokePolyline(arc(h + Vector2{0, 0.3f} * hr, 0.16f * hr, 25, 155, 12), 0.06f * hr, ink);
    for (float side : {-1.0f, 1.0f}) {
        // The pupils look straight ahead and a little down. cartoonEye's default look would shift
        // both to the right and spoil the symmetry of the face.
        cartoonEye(img, h + Vector2{side * 0.38f, -0.18f} * hr, 0.17f * hr, {0, 0.05f}, ink);
        img.fillEllipse(h + Vector2{side * 0.66f, 0.2f} * hr, {0.14f * hr, 0.08f * hr}, rgb(0xFF8A8A, 0.55f));
    }
    // Two paws against the glass: it wants out.
    for (float side : {-1.0f, 1.0f}) {
        Vector2 paw = c + Vector2{side * 0.42f, 0.72f} * r;
        img.fillEllipse(paw, {0.17f * r + line, 0.12f * r + line}, furDeep);
        img.fillEllipse(paw, {0.17f * r, 0.12f * r}, fur);
    }
    // The pale ring and the gloss come last, over the bear and its paws, so that it appears to be
    // behind the glass.
    img.ring(c, r - line * 0.5f, line * 1.2f, fade(rgb(0xFFFFFF), 0.5f));
    gloss(img, c, r - line, 0.9f);
}

// A white ball wearing a rainbow pinwheel: it matches whatever colour lands next to it.
void drawBallWildcard(Image& img) {
    auto [c, r, line] = ballFrame(img);
    const Color bands[] = {rgb(0xFF4A4A), rgb(0xFF9A2E), rgb(0xFFE03A), rgb(0x4CD964), rgb(0x35A8FF), rgb(0x9B59F0)};
    img.fillCircle(c, r, rgb(0x5B4A7A));
    float ri = r - line;
    for (int i = 0; i < 12; ++i) {
        // Twelve wedges of 30 degrees, clockwise from the top, go through the six colours twice,
        // so opposite wedges match: wedges 0 and 6 are both red.
        float a0 = static_cast<float>(i) * 30.0f - 90, a1 = a0 + 30;
        Points wedge = concat({Points{c}, arc(c, ri, a0, a1, 8)});
        img.fillPolygon(wedge, bands[i % 6]);
    }
    // The dark disc is 0.04r wider than the pale one over it and so leaves a thin line around the
    // hub, where the tips of the wedges meet.
    img.fillCircle(c, 0.46f * r, rgb(0x5B4A7A));
    img.fillCircle(c, 0.42f * r, Paint::radial(c + Vector2{-0.1f, -0.12f} * r, 0.5f * r, {white(), rgb(0xF2ECFF)}));
    img.fillStar(c, 0.3f * r, 0.13f * r, 5, Paint::radial(c, 0.3f * r, {rgb(0xFFF6B0), rgb(0xFFC93A)}), 0, 0.03f * r);
    sphereShade(img, c, ri, 0.35f);
    gloss(img, c, ri);
}

const std::vector<ArtEntry>& balls() {
    static const std::vector<ArtEntry> entries = {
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
        {"ball_animal", kBallSize, kPx, drawBallAnimal},
        {"ball_wildcard", kBallSize, kPx, drawBallWildcard},
    };
    return entries;
}

}  // namespace bs::art
