// Playable characters standing by the catapult.
#include "content/art/ArtKit.h"

namespace bs::art {

namespace {

// ---- Characters -----------------------------------------------------------------------
// Chubby sitting animals, 130 x 150 design units. Every body piece carries its own outline so
// overlapping parts stay readable.

const Color kCharLine = rgb(0x4A2F2A);

// Fur shading: lit from the upper left.
Paint fur(Vector2 c, float r, Color base) {
    // The highlight sits up and to the left of c by 0.35 and 0.45 of r. The far rim is then about
    // 1.57 r away, just inside the 1.6 r gradient radius, so the dark tone lands on the lower
    // right edge. For r = 30 at (65, 110) the bright spot is at (54.5, 96.5) and the gradient
    // reaches 48 units.
    return Paint::radial(c - Vector2{0.35f, 0.45f} * r, 1.6f * r, {lighter(base, 0.3f), base, darker(base, 0.18f)});
}

// The dark ellipse is painted first and the real one covers all but a rim of width lw. That rim
// lies wholly outside r, so a piece takes up r + lw on the canvas. Both fills need the same angle,
// or the rim would become uneven.
void outlinedEllipse(Image& img, Vector2 c, Vector2 r, const Paint& paint, float lw, float degrees = 0) {
    img.fillEllipse(c, r + Vector2{lw, lw}, kCharLine, degrees);
    img.fillEllipse(c, r, paint, degrees);
}

// The stroke is centred on the edge, so it is made twice as wide as wanted: the fill then hides
// the inner half and leaves lw outside. This gives polygons the same rim as outlinedEllipse.
// Filling first would leave the line eating into the shape.
void outlinedPolygon(Image& img, const Points& pts, const Paint& paint, float lw) {
    img.strokePolyline(pts, 2 * lw, kCharLine, true);
    img.fillPolygon(pts, paint);
}

// Spread and size are in pixels, so callers scale them first. Spread runs from c to each spot, not
// between the spots: the squirrel's 22 around x = 65 puts them at 43 and 87. The default tint is
// half transparent, which lets the fur shading show through.
void blush(Image& img, Vector2 c, float spread, float size, Color tint = rgb(0xFF7F8F, 0.5f)) {
    for (float side : {-1.0f, 1.0f})
        img.fillEllipse(c + Vector2{side * spread, 0}, {size, size * 0.6f}, tint);
}

// Small "w" mouth under a nose.
void catMouth(Image& img, Vector2 c, float size, float lw) {
    // Angles grow clockwise on the canvas because y points down, so 0 to 180 is the lower half of
    // a circle. The left arc starts exactly at c and stops 30 degrees short of its outer end.
    img.strokePolyline(arc(c + Vector2{-size * 0.5f, 0}, size * 0.5f, 0, 150, 10), lw, kCharLine);
    // The mirrored arc ends at c, where it meets the left one. Changing one arc's centre or radius
    // alone would break that join.
    img.strokePolyline(arc(c + Vector2{size * 0.5f, 0}, size * 0.5f, 30, 180, 10), lw, kCharLine);
}

// The gradient is a circle of radius w inside an ellipse only 0.14 w high, so the shadow fades
// towards its left and right ends and stays nearly full strength across its height. Both stops
// share one colour and differ only in alpha. Characters call this first so that every body piece
// covers it.
void groundShadow(Image& img, Vector2 c, float w) {
    img.fillEllipse(c, {w, w * 0.14f},
                    Paint::radial(c, w, {Color(0.1f, 0.05f, 0.1f, 0.3f), Color(0.1f, 0.05f, 0.1f, 0)}));
}

// Like the other characters, the squirrel is painted back to front: tail, ears, body, feet, acorn,
// paws, head, face. Nothing is depth sorted, so moving a call changes what hides what.
void drawCharSquirrel(Image& img) {
    // Scale comes from the width alone. At 260 pixels wide s is 2, and the image must be 300 high
    // to hold the full 150 units.
    float s = img.width / 130.0f;
    // P only multiplies and adds no offset, so it serves equally for positions, radii and
    // rectangle sizes.
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color coat = rgb(0xD9823B), cream = rgb(0xFFE6C2), tailC = rgb(0xC96A2B);
    groundShadow(img, P(68, 144), 46 * s);
    // Three curves share the end points (112, 30) and (82, 34) to form one outline. The closing
    // edge from (76, 112) back to (78, 132) lies inside the body ellipse drawn later, which hides
    // the tail's root.
    Points tail = concat({cubic(P(78, 132), P(128, 128), P(132, 60), P(112, 30), 20),
                          cubic(P(112, 30), P(100, 12), P(76, 18), P(82, 34), 10),
                          cubic(P(82, 34), P(104, 40), P(110, 84), P(76, 112), 16)});
    tail = Image::roundCorners(tail, 4 * s);
    outlinedPolygon(img, tail,
                    Paint::linear(P(80, 20), P(125, 120), {lighter(tailC, 0.3f), tailC, darker(tailC, 0.15f)}), lw);
    img.strokePolyline(cubic(P(96, 116), P(118, 100), P(116, 56), P(100, 36), 16), 5 * s,
                       fade(lighter(tailC, 0.45f), 0.7f));
    // Multiplying offsets from the axis x = 65 by side mirrors the ear: its tip is at 39 on the
    // left and 91 on the right. Ears come before the head so that the head overlaps their inner
    // base.
    for (float side : {-1.0f, 1.0f}) {
        Points ear = Image::roundCorners({P(65 + side * 14, 36), P(65 + side * 26, 8), P(65 + side * 34, 40)}, 4 * s);
        outlinedPolygon(img, ear, fur(P(65 + side * 25, 22), 14 * s, coat), lw);
        img.fillPolygon(
            Image::roundCorners({P(65 + side * 19, 34), P(65 + side * 26, 16), P(65 + side * 30, 36)}, 2 * s),
            rgb(0xF7B7A3));
    }
    outlinedEllipse(img, P(65, 110), P(30, 30), fur(P(65, 110), 30 * s, coat), lw);
    img.fillEllipse(P(65, 116), P(19, 22), cream);
    outlinedEllipse(img, P(49, 138), P(13, 7), fur(P(49, 138), 13 * s, coat), lw);
    outlinedEllipse(img, P(81, 138), P(13, 7), fur(P(81, 138), 13 * s, coat), lw);
    // An acorn held in both paws.
    outlinedEllipse(img, P(65, 108), P(9, 10), Paint::radial(P(62, 105), 12 * s, {rgb(0xE9B26A), rgb(0xB97A3A)}), lw);
    // Start and end of the gradient share the same x, so the colour changes only from top to
    // bottom. The range 94 to 104 is exactly the cap's height, 99 plus or minus 5, and should move
    // with it.
    outlinedEllipse(img, P(65, 99), P(11, 5), Paint::linear(P(0, 94), P(0, 104), {rgb(0x9A6636), rgb(0x6E4424)}), lw);
    img.line(P(65, 94), P(67, 89), 2.4f * s, kCharLine);
    // The paws follow the acorn so that they appear to grip it. The nut spans x = 56 to 74, and
    // the paws reach in to 60 and 70, covering four units on each side.
    outlinedEllipse(img, P(54, 108), P(6, 6), fur(P(54, 108), 6 * s, coat), lw);
    outlinedEllipse(img, P(76, 108), P(6, 6), fur(P(76, 108), 6 * s, coat), lw);
    outlinedEllipse(img, P(65, 62), P(34, 31), fur(P(65, 62), 34 * s, coat), lw);
    // The muzzle has no outline, unlike the body pieces, so it reads as a marking on the face and
    // not as a separate part.
    img.fillEllipse(P(65, 77), P(19, 13), cream);
    cartoonEye(img, P(51, 59), 7 * s);
    cartoonEye(img, P(79, 59), 7 * s);
    img.fillEllipse(P(65, 70), P(4.5f, 3.2f), kCharLine);
    catMouth(img, P(65, 75), 7 * s, 1.8f * s);
    blush(img, P(65, 72), 22 * s, 6 * s);
}

// The bamboo is painted before the body, leg and arm, which then cover parts of the stalk and make
// the panda seem to hold it.
void drawCharPanda(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color whiteFur = rgb(0xFAF7F2), black = rgb(0x3A3440);
    groundShadow(img, P(65, 144), 46 * s);
    // Bamboo behind the right arm.
    img.line(P(86, 136), P(112, 40), 10 * s, kCharLine);
    // Six units of green over ten of dark leave an outline of two units along each side of the
    // stalk.
    img.line(P(86, 136), P(112, 40), 6 * s, Paint::linear(P(84, 0), P(92, 0), {rgb(0x9BE06A), rgb(0x4E9A34)}));
    // Joints are placed by fraction along the stalk, so they follow if both end points change
    // everywhere they are repeated. At t = 0.5 the centre is (99, 88), and the mark runs from
    // (94.5, 87) to (103.5, 89), tilted to cross the leaning stalk nearly at a right angle.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        Vector2 k = Vector2::lerp(P(86, 136), P(112, 40), t);
        img.line(k - Vector2{4.5f, 1} * s, k + Vector2{4.5f, 1} * s, 2 * s, rgb(0x3D7A2A));
    }
    // The angle also picks the side. Both leaves start 0.8 of the way up, at (106.8, 59.2); the
    // negative angle shifts its leaf 8 units left, the positive one 9 units right.
    for (float deg : {-30.0f, 20.0f}) {
        Vector2 at = Vector2::lerp(P(86, 136), P(112, 40), 0.8f) + Vector2{deg < 0 ? -8.0f : 9.0f, -4} * s;
        Points leaf = fitted(leafShape(0.35f), at, 7 * s, deg);
        outlinedPolygon(img, leaf, rgb(0x6CC24A), lw * 0.7f);
    }
    // The ears go in before the head, which hides their lower inner parts.
    outlinedEllipse(img, P(38, 34), P(12, 12), black, lw);
    outlinedEllipse(img, P(92, 34), P(12, 12), black, lw);
    outlinedEllipse(img, P(65, 112), P(31, 30), fur(P(65, 112), 31 * s, whiteFur), lw);
    outlinedEllipse(img, P(47, 136), P(15, 10), fur(P(47, 136), 15 * s, black), lw);
    outlinedEllipse(img, P(83, 136), P(15, 10), fur(P(83, 136), 15 * s, black), lw);
    img.fillEllipse(P(47, 138), P(7, 5), rgb(0x6A6070));
    img.fillEllipse(P(83, 138), P(7, 5), rgb(0x6A6070));
    // The arms are deliberately uneven: the right one sits four units higher and leans further, so
    // that it lies across the bamboo.
    outlinedEllipse(img, P(38, 108), P(10, 17), fur(P(38, 108), 17 * s, black), lw, 25);
    outlinedEllipse(img, P(92, 104), P(10, 17), fur(P(92, 104), 17 * s, black), lw, -35);
    outlinedEllipse(img, P(65, 64), P(37, 32), fur(P(65, 64), 37 * s, whiteFur), lw);
    // The patches lean in opposite directions, and each is larger than the eye of radius 5.5
    // painted next, which leaves a black surround. The eyes sit one unit closer to the middle than
    // their patches.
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
    // The whole offset is multiplied by side, so the feet mirror each other. It comes to 13.5, 20
    // and 26.5 for the three toes, giving x = 78.5, 85 and 91.5 on the right and 51.5, 45 and 38.5
    // on the left.
    for (float side : {-1.0f, 1.0f})
        for (int toe = -1; toe <= 1; ++toe)
            outlinedEllipse(img, P(65 + side * (14 + toe * 6.5f + 6), 140), P(4.5f, 3.5f), rgb(0x7FD15A), lw * 0.8f);
    // These bumps come before the head so that the head overlaps their lower part; the later loop
    // then blends the two together.
    for (float side : {-1.0f, 1.0f}) {
        outlinedEllipse(img, P(65 + side * 23, 44), P(15, 15), fur(P(65 + side * 23, 44), 15 * s, green), lw);
    }
    outlinedEllipse(img, P(65, 70), P(43, 28), fur(P(65, 70), 43 * s, green), lw);
    for (float side : {-1.0f, 1.0f}) {
        // Painting the bump again without a rim wipes out the stretch of head outline that crosses
        // it, so bump and head read as one shape. The fur centre stays at y = 44, as in the first
        // pass, although the ellipse is at 46; otherwise the shading would not match the part
        // still showing.
        img.fillEllipse(P(65 + side * 23, 46), P(15, 12), fur(P(65 + side * 23, 44), 15 * s, green));
        cartoonEye(img, P(65 + side * 23, 44), 9.5f * s, {0.1f * side + 0.05f, 0.1f});
    }
    // The arc is the bottom of a circle around (65, 56). Its lowest point is y = 82, and its ends
    // lie near x = 48 and 82 at y = 76, which makes a broad smile.
    img.strokePolyline(arc(P(65, 56), 26 * s, 50, 130, 20), 2.4f * s, kCharLine);
    img.fillCircle(P(58, 64), 1.6f * s, darker(green, 0.4f));
    img.fillCircle(P(72, 64), 1.6f * s, darker(green, 0.4f));
    blush(img, P(65, 76), 30 * s, 7 * s, rgb(0xFF9EC0, 0.75f));
    // The spots are not clipped, so their positions have to stay within the body ellipse and clear
    // of the head, which is already painted by now.
    for (Vector2 spot : {P(40, 100), P(88, 96), P(92, 116)})
        img.fillCircle(spot, 3 * s, darker(green, 0.15f));
}

void drawCharBunny(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color coat = rgb(0xF4EEF4), pink = rgb(0xFFB7C9);
    groundShadow(img, P(65, 144), 44 * s);
    outlinedEllipse(img, P(95, 126), P(10, 10), white(), lw);
    // Each ear and its pink lining further down use the same tilt, so a change of angle must be
    // made in both places. The two sides are not exact mirrors: -12 against 14 degrees, and 15
    // against 17 units from the axis.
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
    // The outline was built before the leaves but is painted after them, so the root covers their
    // lower ends. The gradient runs sideways over x = 58 to 72, the carrot's full width.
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
    // The teeth cover the lower part of the mouth arcs, so they must follow catMouth. One block
    // from x = 61.5 to 68.5 is split by the line at 65 into two teeth.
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
    // The stripes below index this curve up to tail[19], so it must yield at least 20 points.
    // Changing the sample count also slides the stripes along the tail.
    Points tail = cubic(P(84, 132), P(124, 134), P(122, 84), P(108, 66), 24);
    // The tail is an open stroke, not a polygon, so its outline is simply a wider stroke beneath:
    // 11 + 5.2 units against 11, which leaves 2.6 on each side.
    img.strokePolyline(tail, 11 * s + 2 * lw, kCharLine);
    img.strokePolyline(tail, 11 * s, Paint::linear(P(100, 60), P(110, 140), {lighter(coat, 0.2f), coat}));
    // A stripe is one short segment of the tail's own curve, so it follows the bend. At 11.5 it is
    // slightly wider than the fur, covering it edge to edge while staying inside the dark rim.
    img.strokePolyline({tail[18], tail[19]}, 11.5f * s, stripe);
    img.strokePolyline({tail[12], tail[13]}, 11.5f * s, stripe);
    for (float side : {-1.0f, 1.0f}) {
        Points ear = Image::roundCorners({P(65 + side * 12, 40), P(65 + side * 28, 12), P(65 + side * 36, 48)}, 4 * s);
        outlinedPolygon(img, ear, fur(P(65 + side * 26, 30), 16 * s, coat), lw);
        img.fillPolygon(
            Image::roundCorners({P(65 + side * 18, 38), P(65 + side * 27, 20), P(65 + side * 31, 42)}, 2 * s),
            rgb(0xFFB7B0));
    }
    outlinedEllipse(img, P(65, 114), P(28, 28), fur(P(65, 114), 28 * s, coat), lw);
    img.fillEllipse(P(65, 120), P(16, 18), cream);
    outlinedEllipse(img, P(54, 138), P(9, 7), fur(P(54, 138), 9 * s, cream), lw);
    outlinedEllipse(img, P(76, 138), P(9, 7), fur(P(76, 138), 9 * s, cream), lw);
    outlinedEllipse(img, P(65, 66), P(36, 31), fur(P(65, 66), 36 * s, coat), lw);
    // The side stripes lean inwards and end higher than the middle one. For dx = -9 the line runs
    // from (56, 38) to (57.8, 45.3), while the middle one drops straight to y = 48.
    for (float dx : {-9.0f, 0.0f, 9.0f})
        img.line(P(65 + dx, 38), P(65 + dx * 0.8f, 48 - std::fabs(dx) * 0.3f), 3.2f * s, stripe);
    img.fillEllipse(P(65, 80), P(17, 11), cream);
    cartoonEye(img, P(50, 64), 7.5f * s, {0.1f, 0.1f}, rgb(0x2F6B3A));
    cartoonEye(img, P(80, 64), 7.5f * s, {0.1f, 0.1f}, rgb(0x2F6B3A));
    img.fillPolygon(Image::roundCorners({P(60, 74), P(70, 74), P(65, 79)}, 1.6f * s), rgb(0xF27C8A));
    catMouth(img, P(65, 81), 7 * s, 1.8f * s);
    // The whiskers fan out: the upper one goes from y = 76 to 69 and the lower from 80 to 81. They
    // end 40 units from the axis, past the head's half-width of 36, so they stick out over the
    // outline.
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
    // The curves meet at the tail's tip, (120, 60). The closing edge at x = 80 falls inside the
    // body, which is painted later and hides it.
    Points tail = concat({cubic(P(80, 134), P(120, 138), P(134, 100), P(120, 60), 20),
                          cubic(P(120, 60), P(110, 80), P(100, 100), P(80, 116), 14)});
    tail = Image::roundCorners(tail, 5 * s);
    outlinedPolygon(img, tail, Paint::linear(P(90, 130), P(122, 62), {coat, coat, lighter(coat, 0.2f)}), lw);
    // The cream tip is a plain disc, so it is drawn on a layer of its own and cut to the tail's
    // shape. Drawn straight onto the picture it would spill over the outline and the background.
    // Layer, mask and picture share one size, so the same coordinates fit all three and the blit
    // needs no offset.
    Image tip(img.width, img.height);
    tip.fillCircle(P(122, 62), 18 * s, cream);
    Image tailMask(img.width, img.height);
    tailMask.fillPolygon(tail, Color::white());
    // The clip has to happen before the blit, while the disc is still separate from the rest of
    // the picture.
    tip.clipTo(tailMask);
    img.blit(tip, 0, 0);
    for (float side : {-1.0f, 1.0f}) {
        Points ear = Image::roundCorners({P(65 + side * 10, 40), P(65 + side * 30, 6), P(65 + side * 38, 48)}, 4 * s);
        const Points& e = ear;
        outlinedPolygon(img, e, fur(P(65 + side * 28, 28), 18 * s, coat), lw);
        img.fillPolygon(
            Image::roundCorners({P(65 + side * 17, 38), P(65 + side * 29, 16), P(65 + side * 33, 42)}, 2 * s), cream);
        // The dark ear tip uses the same layer and mask method as the tail. It comes after the
        // cream lining, whose top at y = 16 the disc, reaching down to 17, slightly overlaps.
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
    // At (47, 80) and (83, 80) with a half-width of 20, the cheeks overlap in the middle and also
    // stick out past the sides of the head, which is why they need clipping.
    cheeks.fillEllipse(P(47, 80), P(20, 13), cream, 15);
    cheeks.fillEllipse(P(83, 80), P(20, 13), cream, -15);
    Image headMask(img.width, img.height);
    // The mask repeats the head's ellipse without its rim, so the cheeks stop at the outline and
    // leave it visible. Any change to the head's centre or radii must be made here too.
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
    // Head and body are a single ellipse from y = 30 to 142. Its fur radius of 50 lies between the
    // half-axes 44 and 56, and the shading centre is raised to 80, so the light falls nearer the
    // face.
    outlinedEllipse(img, P(65, 86), P(44, 56), fur(P(65, 80), 50 * s, coat), lw);
    // Belly feathers in rows of little scallops.
    img.fillEllipse(P(65, 110), P(25, 28), belly);
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k <= 1; ++k) {
            // Even rows shift left by 2.75 and odd rows right by 2.75, so neighbouring rows are
            // staggered by half the spacing of 11. Row 0 has x = 51.25, 62.25 and 73.25; row 1 has
            // 56.75, 67.75 and 78.75.
            float x = 65 + k * 11 + (row % 2) * 5.5f - 2.75f, y = 98 + row * 12;
            if (std::fabs(x - 65) > 20 - row * 2)
                continue;
            img.strokePolyline(arc(P(x, y), 5 * s, 20, 160, 10), 1.8f * s, rgb(0xC99A6A));
        }
    outlinedEllipse(img, P(24, 100), P(11, 25), fur(P(24, 100), 25 * s, wing), lw, 12);
    outlinedEllipse(img, P(106, 100), P(11, 25), fur(P(106, 100), 25 * s, wing), lw, -12);
    // Each eye is a stack of shrinking discs, 17, 12 and 10 units, drawn largest first. The
    // centres are 34 apart, twice the outer radius, so the pale discs just touch at x = 65.
    for (float side : {-1.0f, 1.0f}) {
        Vector2 e = P(65 + side * 17, 60);
        outlinedEllipse(img, e, P(17, 17), Paint::radial(e, 17 * s, {rgb(0xFFF8E8), rgb(0xF4E0BA)}), lw * 0.8f);
        img.fillCircle(e, 12 * s, rgb(0xFFC23A));
        cartoonEye(img, e, 10 * s, {0.05f, 0.05f}, rgb(0x2A1E1E));
    }
    // A larger dark triangle serves as the beak's outline. Both triangles start at y = 72, so the
    // line shows along the sides and tip but not across the top.
    img.fillPolygon(Image::roundCorners({P(59, 72), P(71, 72), P(65, 84)}, 2 * s), rgb(0x6A3A1A));
    img.fillPolygon(Image::roundCorners({P(60, 72), P(70, 72), P(65, 82)}, 2 * s),
                    Paint::linear(P(0, 72), P(0, 82), {rgb(0xFFC05A), rgb(0xF08A1F)}));
    for (float side : {-1.0f, 1.0f})
        for (int toe = -1; toe <= 1; ++toe)
            outlinedEllipse(img, P(65 + side * 14 + toe * 4.5f, 142), P(3, 4.5f), rgb(0xF7A83A), lw * 0.7f);
    blush(img, P(65, 78), 30 * s, 5 * s);
}

void drawCharSanta(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    Color suit = rgb(0xE0322E), trim = rgb(0xFFF8F0), skin = rgb(0xFFD3B0), boot = rgb(0x3A2A2A);
    groundShadow(img, P(65, 144), 48 * s);
    // A gift sack behind the right shoulder.
    outlinedEllipse(img, P(104, 104), P(20, 24), fur(P(104, 104), 24 * s, rgb(0xB57A45)), lw, -15);
    img.line(P(96, 84), P(112, 82), 3 * s, rgb(0x7A4E2A));
    outlinedEllipse(img, P(65, 114), P(32, 30), fur(P(65, 114), 32 * s, suit), lw);
    // Fur down the front and the belt with its buckle.
    img.fillRoundedRect(P(60, 88), P(10, 50), 4 * s, trim);
    img.fillRoundedRect(P(35, 112), P(60, 9), 3 * s, rgb(0x2E2426));
    // The buckle frames the spot where belt and fur strip cross. It spans y = 110 to 123, two
    // units beyond the belt above and below, and x = 58 to 72, two beyond the strip.
    img.strokeRoundedRect(P(58, 110), P(14, 13), 2 * s, 2.6f * s, rgb(0xFFD23A));
    outlinedEllipse(img, P(48, 139), P(14, 7), fur(P(48, 139), 14 * s, boot), lw);
    outlinedEllipse(img, P(82, 139), P(14, 7), fur(P(82, 139), 14 * s, boot), lw);
    // Mittens.
    outlinedEllipse(img, P(36, 116), P(8, 8), fur(P(36, 116), 8 * s, rgb(0x2F8F4A)), lw);
    outlinedEllipse(img, P(94, 116), P(8, 8), fur(P(94, 116), 8 * s, rgb(0x2F8F4A)), lw);
    // Head: face, beard, moustache, hat.
    outlinedEllipse(img, P(65, 66), P(30, 28), fur(P(65, 66), 30 * s, skin), lw);
    Points beard = Image::roundCorners(
        concat({arc(P(65, 70), 31 * s, 10, 170, 20), {P(44, 90), P(52, 100), P(65, 104), P(78, 100), P(86, 90)}}), 5 * s);
    outlinedPolygon(img, beard, Paint::linear(P(0, 70), P(0, 104), {white(), rgb(0xE8E4EE)}), lw);
    // The two halves reach x = 66 and 64, so they overlap slightly at the middle; the nose,
    // painted next, covers that join.
    for (float side : {-1.0f, 1.0f})
        outlinedEllipse(img, P(65 + side * 8, 79), P(9, 5), white(), lw * 0.7f, side * 12);
    img.fillEllipse(P(65, 75), P(5, 4), rgb(0xF29A8A));
    img.fillCircle(P(63.5f, 73.8f), 1.3f * s, white(0.8f));
    // Happy closed eyes.
    for (float side : {-1.0f, 1.0f})
        img.strokePolyline(arc(P(65 + side * 11, 66), 5 * s, 200, 340, 12), 2.6f * s, kCharLine);
    blush(img, P(65, 72), 21 * s, 5.5f * s);
    // The hat goes over the finished head and hides its top. Its base at y = 50 is left bare here
    // because the brim covers it, and the corner at (104, 30) is where the pompom goes.
    Points hat = Image::roundCorners({P(36, 50), P(52, 22), P(74, 14), P(104, 30), P(96, 44), P(92, 50)}, 6 * s);
    outlinedPolygon(img, hat, Paint::linear(P(40, 14), P(96, 50), {lighter(suit, 0.2f), suit, darker(suit, 0.15f)}), lw);
    outlinedEllipse(img, P(104, 34), P(9, 9), Paint::radial(P(101, 31), 11 * s, {white(), rgb(0xE4E0EA)}), lw);
    // The brim's outline is a larger rectangle beneath the white one, showing two units at the
    // sides and 1.5 above and below.
    img.fillRoundedRect(P(33, 44), P(64, 13), 6 * s, kCharLine);
    img.fillRoundedRect(P(35, 45.5f), P(60, 10), 5 * s, Paint::linear(P(0, 45), P(0, 56), {white(), rgb(0xE4E0EA)}));
}

// The card behind each choice in the selection panel: light so that a tint reads as a mark.
void drawCharCard(Image& img) {
    // Corners and insets scale with the width, while the card's length follows the real height, so
    // other proportions stretch the card without distorting its corners.
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height), u = w / 100.0f;
    // The grey plate lies 2.5 u lower than the white one, so only a strip at the bottom shows,
    // like a shadow. For 100 by 115 pixels it ends at y = 113 and the white card at 110.5.
    img.fillRoundedRect({2 * u, 4 * u}, {w - 4 * u, h - 6 * u}, 14 * u, rgb(0x9AA3B0, 0.55f));
    img.fillRoundedRect({2 * u, 1.5f * u}, {w - 4 * u, h - 6 * u}, 14 * u,
                        Paint::linear({0, 0}, {0, h}, {white(), rgb(0xEEF1F4), rgb(0xDCE2E8)}));
    // The inner line is inset by 2 u on every side, and its radius is 2 u smaller as well, so it
    // stays parallel to the card's edge round the corners.
    img.strokeRoundedRect({4 * u, 3.5f * u}, {w - 8 * u, h - 10 * u}, 12 * u, 1.4f * u, white(0.9f));
}

// The "by level" choice: a little signpost with a star.
void drawCharAuto(Image& img) {
    float s = img.width / 130.0f;
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    float lw = 2.6f * s;
    groundShadow(img, P(65, 144), 40 * s);
    // The dark post is two units larger at the sides and bottom but starts at the same y as the
    // wood, since the sign covers the top end.
    img.fillRoundedRect(P(59, 60), P(12, 84), 3 * s, kCharLine);
    img.fillRoundedRect(P(61, 60), P(8, 82), 2 * s, Paint::linear(P(61, 0), P(69, 0), {rgb(0xC9925A), rgb(0x8E5A2E)}));
    Points sign = Image::roundCorners({P(20, 30), P(96, 30), P(114, 50), P(96, 70), P(20, 70)}, 5 * s);
    outlinedPolygon(img, sign, Paint::linear(P(0, 30), P(0, 70), {rgb(0xF6C77A), rgb(0xD8944A)}), lw);
    img.fillStar(P(48, 50), 13 * s, 6 * s, 5, rgb(0xFFD23A), 0, 1.5f * s);
    for (int k = 0; k < 3; ++k) img.fillCircle(P(72 + k * 10, 50), 3.2f * s, kCharLine);
}

// This must run once, after all drawing, so that the shadow belongs to the whole figure and not to
// single pieces. Its offset and blur scale with the width, as the drawing does.
void finishCharacter(Image& img) {
    float s = img.width / 130.0f;
    img.dropShadow({0, 1.5f * s}, 3 * s, Color(0.15f, 0.05f, 0.05f, 0.25f));
}

// The wrapper gives the table one function that takes only the image and both draws and finishes
// it. The number in its name has to agree with the table's key.
void drawChar1(Image& img) {
    drawCharSquirrel(img);
    finishCharacter(img);
}
void drawChar2(Image& img) {
    drawCharPanda(img);
    finishCharacter(img);
}
void drawChar3(Image& img) {
    drawCharFrog(img);
    finishCharacter(img);
}
void drawChar4(Image& img) {
    drawCharBunny(img);
    finishCharacter(img);
}
void drawChar5(Image& img) {
    drawCharCat(img);
    finishCharacter(img);
}
void drawChar6(Image& img) {
    drawCharFox(img);
    finishCharacter(img);
}
void drawChar7(Image& img) {
    drawCharOwl(img);
    finishCharacter(img);
}
void drawChar8(Image& img) {
    drawCharSanta(img);
    finishCharacter(img);
}
void drawCharAutoFinished(Image& img) {
    drawCharAuto(img);
    finishCharacter(img);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its card entry points straight at drawCharCard, which paints its own shadow and
// skips finishCharacter.
const std::vector<ArtEntry>& characters() {
    static const std::vector<ArtEntry> entries = {
        {"char_1", kCharSize, kPx, drawChar1}, {"char_2", kCharSize, kPx, drawChar2},
        {"char_3", kCharSize, kPx, drawChar3}, {"char_4", kCharSize, kPx, drawChar4},
        {"char_5", kCharSize, kPx, drawChar5}, {"char_6", kCharSize, kPx, drawChar6},
        {"char_7", kCharSize, kPx, drawChar7}, {"char_8", kCharSize, kPx, drawChar8},
        {"char_auto", kCharSize, kPx, drawCharAutoFinished}, {"char_card", {1.0f, 1.15f}, kPx, drawCharCard},
    };
    return entries;
}

}  // namespace bs::art
