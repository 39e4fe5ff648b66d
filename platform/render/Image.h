#pragma once
/// RGBA8 pixel buffer (straight alpha, R,G,B,A bytes, rows from the top) with anti-aliased
/// drawing that blends "over". Coordinates are pixels as floats, y down; pixel (i, j) covers
/// the square [i, i+1) x [j, j+1). Odd input (NaN, negative sizes, empty shapes) draws nothing.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"

namespace bs {

class Image {
public:
    enum class FillRule { EvenOdd, NonZero };

    /// What a shape is filled with: one colour, or a linear or radial gradient of up to
    /// four evenly spaced colours. Gradients interpolate premultiplied, so fading to
    /// Color::clear() leaves no dark fringe.
    struct Paint {
        enum class Kind { Solid, Linear, Radial };
        static constexpr int kMaxColors = 4;
        Kind kind = Kind::Solid;
        Color colors[kMaxColors] = {};
        int count = 1;
        Vector2 start, end;  // linear: from start to end; radial: start is the centre
        float radius = 1;

        Paint() = default;
        Paint(Color c) { colors[0] = c; }  // implicit: a colour is a paint
        static Paint solid(Color c);
        static Paint linear(Vector2 from, Vector2 to, std::initializer_list<Color> stops);
        static Paint radial(Vector2 centre, float radius, std::initializer_list<Color> stops);
        Color at(Vector2 p) const;
    };

    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    /// A width x height buffer cleared to `fill`; negative or huge sizes (over 16384 a side or
    /// 16M pixels) give an empty image and a logged warning.
    Image(int width, int height, Color fill = Color::clear());

    bool empty() const { return width <= 0 || height <= 0; }
    /// Straight-alpha colour of a pixel; transparent outside the image.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    /// Sets every pixel to `c` (no blending).
    void clear(Color c = Color::clear());
    /// Paints over the whole image.
    void fill(const Paint& paint);

    void fillCircle(Vector2 centre, float radius, const Paint& paint);
    /// Ellipse with the given half axes, turned by `degrees` (clockwise on screen).
    void fillEllipse(Vector2 centre, Vector2 radii, const Paint& paint, float degrees = 0);
    /// Ring whose middle line has radius `radius`, `thickness` wide.
    void ring(Vector2 centre, float radius, float thickness, const Paint& paint);
    void fillRoundedRect(Vector2 topLeft, Vector2 size, float cornerRadius, const Paint& paint);
    /// Outline `thickness` wide, lying just inside the rectangle's edge.
    void strokeRoundedRect(Vector2 topLeft, Vector2 size, float cornerRadius, float thickness,
                           const Paint& paint);
    void fillPolygon(const std::vector<Vector2>& points, const Paint& paint,
                     FillRule rule = FillRule::NonZero);
    /// Several contours filled as one shape (holes by winding or by the even-odd rule).
    void fillPolygon(const std::vector<std::vector<Vector2>>& contours, const Paint& paint,
                     FillRule rule = FillRule::NonZero);
    /// Thick line with round caps.
    void line(Vector2 from, Vector2 to, float thickness, const Paint& paint);
    /// Thick polyline with round joins and caps, blended once (overlaps do not darken).
    void strokePolyline(const std::vector<Vector2>& points, float thickness, const Paint& paint,
                        bool closed = false);
    /// Star with `points` tips; `roundness` (pixels) softens the tips and notches.
    void fillStar(Vector2 centre, float outerRadius, float innerRadius, int points,
                  const Paint& paint, float degrees = 0, float roundness = 0);
    /// Outline of a star: tips first at the top (turned by `degrees`), alternating radii.
    static std::vector<Vector2> starPoints(Vector2 centre, float outerRadius, float innerRadius,
                                           int points, float degrees = 0);
    /// The outline with each corner replaced by an arc of `radius` (shrunk on short edges).
    static std::vector<Vector2> roundCorners(const std::vector<Vector2>& points, float radius);

    /// Box blur on premultiplied colour (three passes approximate a Gaussian).
    void boxBlur(int radius, int passes = 3);
    /// Soft shadow of the image's own shape, placed beneath it.
    void dropShadow(Vector2 offset, float blurRadius, Color color);
    /// Solid outline `thickness` (at most 16) pixels wide around the image's shape, beneath it.
    void outline(float thickness, Color color);
    /// Multiplies every channel (alpha included) by `c`.
    void multiply(Color c);
    /// Multiplies this image's alpha by `mask`'s alpha at the same pixel (sizes may differ).
    void clipTo(const Image& mask);

    /// Bilinear sample; (0, 0) is the top-left corner, (1, 1) the bottom-right; clamps.
    Color sample(float u, float v) const;
    /// Draws `src` with its top-left pixel at (x, y), blended over, faded by `opacity`.
    void blit(const Image& src, int x, int y, float opacity = 1);
    /// Draws `src` scaled into the rectangle (bilinear), blended over.
    void blitScaled(const Image& src, Vector2 topLeft, Vector2 size, float opacity = 1);

private:
    template <class Coverage>
    void paintCoverage(int x0, int y0, int x1, int y1, const Paint& paint, Coverage&& coverage);
    void blendPixel(int x, int y, Color c);
    void placeBeneath(const std::vector<float>& alpha, Color color);
    /// The same for a w x h box of alpha placed at (x0, y0).
    void placeBeneath(const std::vector<float>& alpha, int x0, int y0, int w, int h, Color color);
};

}  // namespace bs
