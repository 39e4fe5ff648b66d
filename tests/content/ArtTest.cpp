/*
 * Draws shapes into small in-memory images and checks the resulting pixels, then checks the game's
 * finished pictures. The image tests mostly compare summed alpha with an area known from geometry,
 * or read single pixels whose colour can be worked out by hand. The art tests look pictures up by
 * name, with one shared list of expected names driving the size and corner checks. Log lines serve
 * as evidence where bad input must be reported, so those tests clear the log before they provoke a
 * message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "content/Art.h"
#include "field/BallKinds.h"
#include "platform/render/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bs {
namespace {

using Paint = Image::Paint;

// Bytes lie as four per pixel with alpha last, hence the start at 3 and the step of 4. An opaque
// pixel counts 1 and a half-covered one about 0.5, so white shapes on an empty image sum to their
// area in pixels.
double alphaSum(const Image& img) {
    double sum = 0;
    for (size_t i = 3; i < img.pixels.size(); i += 4) sum += img.pixels[i] / 255.0;
    return sum;
}

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// The modulo joins the last corner to the first, and fabs makes the winding direction irrelevant.
// No points give 0.
double polygonArea(const std::vector<Vector2>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(a) * 0.5;
}

// ---- Image primitives -----------------------------------------------------------------

TEST(ImageTest, AntiAliasedShapesCoverTheirArea) {
    struct Case {
        const char* what;
        float radius, cx, cy;
    };
    // The first three circles lie wholly inside the 64 by 64 image; the last is centred on the
    // left edge.
    const Case circles[] = {{"small", 3.0f, 10.0f, 10.0f},
                            {"off-centre", 7.3f, 20.25f, 19.6f},
                            {"large", 25.0f, 32.5f, 31.0f},
                            {"clipped by the edge", 12.0f, 0.0f, 32.0f}};
    for (const Case& c : circles) {
        SCOPED_TRACE(c.what);
        Image img(64, 64);
        img.fillCircle({c.cx, c.cy}, c.radius, Color::white());
        double expected = kPi * c.radius * c.radius;
        // Half of the edge circle falls outside the image: pi * 144 * 0.5 leaves about 226 pixels
        // of alpha.
        if (c.cx == 0.0f) expected *= 0.5;
        // One per cent plus half a pixel of slack. For radius 3 the area is 28.3 and the sum may
        // be off by about 0.78, so the fixed half pixel matters most for small shapes.
        EXPECT_NEAR(alphaSum(img), expected, expected * 0.01 + 0.5);
        EXPECT_EQ(img.pixel(static_cast<int>(c.cx + 1), static_cast<int>(c.cy)).a, 1.0f);
    }

    // A turned square and a thin triangle: the polygon rasteriser's coverage adds up too.
    const std::vector<std::vector<Vector2>> polygons = {
        {{32, 4}, {60, 32}, {32, 60}, {4, 32}},
        {{3.3f, 50.2f}, {61.7f, 40.1f}, {20.5f, 45.9f}},
    };
    for (const auto& poly : polygons) {
        Image img(64, 64);
        img.fillPolygon(poly, Color::white());
        // The turned square has diagonals of 56, so its area is 56 * 56 / 2 = 1568.
        double area = polygonArea(poly);
        EXPECT_NEAR(alphaSum(img), area, area * 0.01 + 0.5);
    }
}

TEST(ImageTest, FillRulesDecideWhatOverlapsAndHolesShow) {
    // A pentagram drawn in one stroke crosses itself: its centre has winding number two.
    std::vector<Vector2> pentagram;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees visit every second corner of a pentagon, and five of them make 720
        // degrees, two full turns around the centre. Starting at -90 puts the first point at the
        // top, (32, 6), since y grows downwards.
        float a = (-90.0f + 144.0f * static_cast<float>(i)) * kDeg2Rad;
        pentagram.push_back({32 + 28 * std::cos(a), 34 + 28 * std::sin(a)});
    }
    std::vector<Vector2> outer{{4, 4}, {60, 4}, {60, 60}, {4, 60}};
    std::vector<Vector2> innerSame{{20, 20}, {44, 20}, {44, 44}, {20, 44}};
    // Reversing the order of the corners turns the winding from one direction to the other, so
    // inside the hole it cancels the outer square's.
    std::vector<Vector2> innerReversed(innerSame.rbegin(), innerSame.rend());

    struct Case {
        const char* what;
        std::vector<std::vector<Vector2>> contours;
        Image::FillRule rule;
        bool centreFilled;
    };
    // At the centre, two contours wound alike give winding number 2: even, so a hole under
    // even-odd, but not zero, so filled under non-zero. With the inner one reversed the sum is 0,
    // and non-zero leaves a hole as well.
    const Case cases[] = {
        {"pentagram, even-odd", {pentagram}, Image::FillRule::EvenOdd, false},
        {"pentagram, non-zero", {pentagram}, Image::FillRule::NonZero, true},
        {"hole wound the same way, even-odd", {outer, innerSame}, Image::FillRule::EvenOdd, false},
        {"hole wound the same way, non-zero", {outer, innerSame}, Image::FillRule::NonZero, true},
        {"hole wound backwards, non-zero", {outer, innerReversed}, Image::FillRule::NonZero, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image img(64, 64);
        img.fillPolygon(c.contours, Color::white(), c.rule);
        EXPECT_EQ(img.pixel(32, 32).a, c.centreFilled ? 1.0f : 0.0f);
        // The outer band is inside under both rules.
        EXPECT_EQ(img.pixel(32, c.contours.size() == 1 ? 12 : 8).a, 1.0f);
    }
}

TEST(ImageTest, BlendingIsOverWithStraightAlpha) {
    Image opaque(4, 4, Color(0, 0, 1, 1));
    // Half of red over opaque blue leaves 0.5 of each, and alpha 0.5 + 1 * 0.5 = 1. The colour
    // tolerance leaves room for channels stored as bytes, which cannot hold 0.5 exactly.
    opaque.fill(Color(1, 0, 0, 0.5f));
    Color mixed = opaque.pixel(1, 1);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_EQ(mixed.a, 1.0f);

    // Over nothing, the colour stays full strength; only alpha is partial.
    Image empty(4, 4);
    empty.fill(Color(1, 0, 0, 0.5f));
    Color alone = empty.pixel(1, 1);
    EXPECT_EQ(alone.r, 1.0f);
    EXPECT_NEAR(alone.a, 0.5f, 0.01f);

    // A translucent stroke is blended once, even on the soft edge where its segments meet:
    // there it must look exactly like the first segment alone.
    Color half{1, 1, 1, 0.5f};
    // Pixel (35, 5) lies at the joint, where both segments cover it. Blending each segment by
    // itself would give 0.5 + 0.5 * 0.5 = 0.75 there, instead of the 0.5 found at (20, 5) in the
    // middle of the first segment.
    Image stroke(40, 40), single(40, 40);
    stroke.strokePolyline({{5, 5}, {35, 5}, {35, 35}}, 6, half);
    single.line({5, 5}, {35, 5}, 6, half);
    EXPECT_NEAR(stroke.pixel(35, 5).a, stroke.pixel(20, 5).a, 0.01f);
    // This pixel lies about 2.9 from the joint and the half width is 3, so it is on the soft rim.
    // Without this check the comparison below would also pass if both pixels were empty.
    ASSERT_GT(single.pixel(37, 3).a, 0.1f);
    EXPECT_NEAR(stroke.pixel(37, 3).a, single.pixel(37, 3).a, 0.01f);
}

TEST(ImageTest, GradientsAndSamplingInterpolatePremultiplied) {
    // Fading to transparent must not tint: the colour stays red while alpha drops, whatever
    // colour the transparent end happens to carry.
    Paint fadeOut = Paint::linear({0, 0}, {10, 0}, {Color(1, 0, 0, 1), Color(0, 0, 1, 0)});
    // Premultiplied, the ends are (1, 0, 0, 1) and (0, 0, 0, 0). Their mean is (0.5, 0, 0, 0.5),
    // and dividing by alpha brings red back to 1. Mixing the straight colours would give purple.
    Color mid = fadeOut.at({5, 0});
    EXPECT_NEAR(mid.r, 1.0f, 1e-4f);
    EXPECT_NEAR(mid.b, 0.0f, 1e-4f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-4f);
    // Three stops are spread evenly over the radius: distance 5 of 10 hits the black middle one,
    // and distance 30 is held at the last, white.
    Paint ring = Paint::radial({0, 0}, 10, {Color::white(), Color(0, 0, 0, 1), Color::white()});
    EXPECT_NEAR(ring.at({0, 5}).r, 0.0f, 1e-4f);
    EXPECT_NEAR(ring.at({30, 0}).r, 1.0f, 1e-4f);

    // In a 2 by 2 image the pixel centres sit at 0.25 and 0.75, so 0.5 is an equal mix of two
    // neighbours. The transparent green pixel may lower alpha but must add no green.
    Image img(2, 2);
    img.setPixel(0, 0, Color(1, 0, 0, 1));
    img.setPixel(1, 0, Color(0, 0, 1, 1));
    img.setPixel(0, 1, Color(1, 0, 0, 1));
    img.setPixel(1, 1, Color(0, 1, 0, 0));  // transparent, whatever colour it holds
    struct Case {
        const char* what;
        float u, v;
        Color expected;
    };
    const Case cases[] = {
        {"on a pixel centre", 0.25f, 0.25f, Color(1, 0, 0, 1)},
        {"between red and blue", 0.5f, 0.25f, Color(0.5f, 0, 0.5f, 1)},
        {"between red and nothing", 0.5f, 0.75f, Color(1, 0, 0, 0.5f)},
        {"past the corner clamps", -3.0f, -3.0f, Color(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Color got = img.sample(c.u, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 0.01f);
        EXPECT_NEAR(got.g, c.expected.g, 0.01f);
        EXPECT_NEAR(got.b, c.expected.b, 0.01f);
        EXPECT_NEAR(got.a, c.expected.a, 0.01f);
    }
}

TEST(ImageTest, BlurAndShadowSpreadAlphaWithoutDarkFringes) {
    // A translucent square on "transparent blue": no blue may bleed in, nothing may darken.
    Image img(40, 40, Color(0, 0, 1, 0));
    img.fillRoundedRect({12, 12}, {16, 16}, 0, Color(1, 1, 0.5f, 0.6f));
    // The square holds 16 * 16 * 0.6, about 154. It stays 12 pixels clear of the image borders, so
    // the blur can spread alpha outwards without losing it over the edge.
    double before = alphaSum(img);
    img.boxBlur(2);
    EXPECT_NEAR(alphaSum(img), before, before * 0.02);
    EXPECT_GT(img.pixel(10, 20).a, 0.0f);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Color c = img.pixel(x, y);
            // Almost invisible pixels are skipped, as they may still hold the blue of the
            // background.
            if (c.a < 0.02f) continue;
            ASSERT_GT(c.r, 0.95f) << x << "," << y;
            ASSERT_NEAR(c.b, 0.5f, 0.05f) << x << "," << y;
        }

    Image shape(40, 40);
    shape.fillCircle({16, 16}, 8, Color(1, 1, 1, 1));
    // The shadow's circle is centred at (22, 22). Pixel (27, 27) is about 7.8 from there, inside
    // radius 8, but about 16 from the shape's own centre, so it shows the shadow alone.
    shape.dropShadow({6, 6}, 3, Color(0, 0, 0, 0.8f));
    EXPECT_EQ(shape.pixel(16, 16).r, 1.0f);  // the shape stays on top
    Color below = shape.pixel(27, 27);
    EXPECT_GT(below.a, 0.1f);
    EXPECT_LT(below.r, 0.05f);
    EXPECT_EQ(shape.pixel(4, 4).a, 0.0f);  // nothing up and to the left
}

TEST(ImageTest, RoundedCornersCutTheExpectedArea) {
    std::vector<Vector2> square{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    auto rounded = Image::roundCorners(square, 4);
    // Each rounded corner loses a square of side 4 less a quarter disc, together (4 - pi) * 16 =
    // 13.7, which leaves about 386.3. The slack allows for arcs made of straight pieces.
    EXPECT_NEAR(polygonArea(rounded), 400.0 - (4.0 - kPi) * 16.0, 1.5);
    // A radius larger than the edges allow is shrunk to fit instead of looping over.
    auto full = Image::roundCorners(square, 1000);
    // Two corners share an edge of 20, so the radius can be 10 at most and the square becomes a
    // circle of area 314.2.
    EXPECT_NEAR(polygonArea(full), kPi * 100.0, 2.0);
}

TEST(ImageTest, OddInputDrawsNothingAndDoesNotCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Image img(16, 16);
    img.fillCircle({nan, 8}, 4, Color::white());
    img.fillCircle({8, 8}, -4, Color::white());
    img.fillEllipse({8, 8}, {inf, 3}, Color::white());
    img.ring({8, 8}, 4, nan, Color::white());
    img.fillRoundedRect({0, 0}, {-5, 5}, 2, Color::white());
    img.fillPolygon(std::vector<Vector2>{}, Color::white());
    img.fillPolygon({{0, 0}, {nan, 4}, {8, 8}}, Color::white());
    img.line({1, 1}, {1, 1e30f}, nan, Color::white());
    img.strokePolyline({}, 3, Color::white());
    img.fillStar({8, 8}, 6, 3, 1, Color::white());
    img.boxBlur(-3);
    img.dropShadow({nan, 0}, 2, Color::black());
    img.outline(-1, Color::black());
    img.blit(Image(), 0, 0);
    img.blitScaled(Image(4, 4, Color::white()), {0, 0}, {0, 8});
    img.fill(Color(nan, nan, nan, nan));
    img.fillCircle({8, 8}, 5, Paint::radial({nan, 8}, inf, {Color(1, 0, 0, nan), Color::clear()}));
    // One image takes all the calls above, so an exact zero shows that none of them left even a
    // faint pixel.
    EXPECT_EQ(alphaSum(img), 0.0);
    EXPECT_EQ(img.sample(nan, 0.5f).a, 0.0f);

    // Far-away but finite shapes are clipped, not walked pixel by pixel.
    img.fillCircle({1e9f, 1e9f}, 5, Color::white());
    img.line({1, 1}, {1, 1e30f}, 2, Color::white());
    // This triangle covers the half of the image where x is at least y, although its corners lie
    // ten million pixels away.
    img.fillPolygon({{-1e7f, -1e7f}, {1e7f, -1e7f}, {1e7f, 1e7f}}, Color::white());
    EXPECT_GT(alphaSum(img), 0.0);

    // Cleared so that a warning found below must come from the two images made here.
    Log::clear();
    // At four bytes per pixel this would need 40 billion bytes. A refused size leaves an empty
    // image, and drawing on it or reading from it must still work, giving transparent pixels.
    Image tooBig(100000, 100000);
    EXPECT_TRUE(tooBig.empty());
    EXPECT_TRUE(tooBig.pixels.empty());
    Image negative(-4, 10);
    EXPECT_TRUE(negative.empty());
    bool warned = false;
    for (const std::string& line : Log::lines()) warned = warned || line.find("out of range") != std::string::npos;
    EXPECT_TRUE(warned);
    tooBig.fillCircle({1, 1}, 3, Color::white());
    EXPECT_EQ(tooBig.sample(0.5f, 0.5f).a, 0.0f);
    EXPECT_EQ(tooBig.pixel(0, 0).a, 0.0f);
}

// ---- The game's pictures --------------------------------------------------------------

TEST(ArtTest, DrawingTheArtLeavesTheGameRandomSequenceAlone) {
    // The first value after the seed is the reference. The art is requested between the second
    // seeding and its first draw, so a single number taken from the game's sequence by the art
    // would shift the result.
    Random::seed(77);
    float expected = Random::value();
    Random::seed(77);
    ASSERT_FALSE(Art::all().empty());
    EXPECT_EQ(Random::value(), expected);
}

const std::vector<std::string>& expectedNames() {
    // Built once, on the first call, and then shared by reference. Ball kinds with no art name are
    // skipped. A name may appear twice, since the tests treat each entry by itself.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow", "ball_light", "ball_cloud",
            "ball_black_hole", "ball_rainbow", "ball_fire", "ball_centerball", "ball_empty", "target_star", "dot",
            "cell", "particle_bubble", "particle_spark", "arrow", "bug_0", "bug_1", "bug_2", "butterfly",
            "bonus_liana", "bonus_score", "pot", "sky_day", "sky_sunset", "sky_night", "drop_rain", "drop_snow",
            "splash_rain", "splash_snow", "panel", "button", "button_pressed", "button_round", "star_on",
            "star_off", "scorebar_back", "scorebar_fill", "topbar", "icon_life", "icon_gem", "icon_boost_five",
            "icon_boost_rainbow", "icon_boost_fire", "icon_lock", "icon_sound", "icon_music", "icon_close",
            "mode_vertical", "mode_rounded", "perfect", "logo_flower", "map_node", "map_path", "map_bg", "loading"};
        for (int i = 1; i <= 10; ++i) n.push_back("ground_" + std::to_string(i));
        for (int i = 1; i <= 8; ++i) n.push_back("char_" + std::to_string(i));
        for (const char* extra : {"char_auto", "char_card", "fruit_apple", "fruit_orange", "fruit_cherries",
                                  "fruit_pear", "fruit_strawberry"})
            n.push_back(extra);
        // Every kind of ball has its picture.
        for (const BallKindInfo& k : BallKinds::all())
            if (*k.art)
                n.push_back(k.art);
        return n;
    }();
    return names;
}

bool isBackdrop(const std::string& name) {
    // rfind with position 0 can match only at the start, so these are prefix tests. The result
    // exempts a picture from the see-through corner check and, except for topbar, lowers its
    // density limit.
    return name.rfind("sky_", 0) == 0 || name.rfind("ground_", 0) == 0 || name == "map_bg" || name == "loading" ||
           name == "topbar";
}

TEST(ArtTest, EveryPictureExistsWithPixelsMatchingItsSize) {
    for (const std::string& name : expectedNames()) {
        SCOPED_TRACE(name);
        const Picture* p = Art::find(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, name);
        ASSERT_FALSE(p->image.empty());
        // The cast comes first so that the whole product is computed in size_t. alphaSum walks the
        // buffer and relies on four bytes for every pixel.
        ASSERT_EQ(p->image.pixels.size(), static_cast<size_t>(p->image.width) * p->image.height * 4);
        EXPECT_GT(alphaSum(p->image), 0.0);
        // Both sizes must be above zero because the checks below divide by them.
        ASSERT_GT(p->size.x, 0.0f);
        ASSERT_GT(p->size.y, 0.0f);
        // The texture keeps the picture's proportions and a sensible density.
        EXPECT_NEAR(p->image.width / p->size.x, p->image.height / p->size.y, p->image.height / p->size.y * 0.05f);
        float density = p->image.width / p->size.x;
        // Density is pixels per unit of size: 256 pixels over 2 units give 128. Sprites and topbar
        // need 120 to 160, the other backdrops only 50 to 160.
        EXPECT_GE(density, isBackdrop(name) && name != "topbar" ? 50.0f : 120.0f);
        EXPECT_LE(density, 160.0f);
    }
    std::set<std::string> unique;
    // insert reports false for a name already in the set, so a duplicate fails with its name.
    for (const Picture& p : Art::all()) EXPECT_TRUE(unique.insert(p.name).second) << p.name << " twice";
}

TEST(ArtTest, BackdropsAreOpaqueWhereTheyMustBe) {
    for (const char* name : {"sky_day", "sky_sunset", "sky_night", "map_bg", "loading"}) {
        SCOPED_TRACE(name);
        const Image& img = Art::find(name)->image;
        for (size_t i = 3; i < img.pixels.size(); i += 4) ASSERT_EQ(img.pixels[i], 255) << "pixel " << i / 4;
    }
    // Grounds are open to the sky at the top and solid along the bottom.
    for (int i = 1; i <= 10; ++i) {
        std::string name = "ground_" + std::to_string(i);
        SCOPED_TRACE(name);
        const Image& img = Art::find(name)->image;
        // Every column is checked, so a single gap in the bottom row or a stray pixel in the top
        // row fails.
        for (int x = 0; x < img.width; ++x) {
            ASSERT_EQ(img.pixel(x, 0).a, 0.0f) << x;
            ASSERT_EQ(img.pixel(x, img.height - 1).a, 1.0f) << x;
        }
    }
    // Sprites stay inside their frame: corners are see-through.
    for (const std::string& name : expectedNames()) {
        // Backdrops are left out since they may reach their corners: the loop above even demands
        // opaque bottom corners of the grounds.
        if (isBackdrop(name)) continue;
        SCOPED_TRACE(name);
        const Image& img = Art::find(name)->image;
        for (auto [x, y] : {std::pair{0, 0}, {img.width - 1, 0}, {0, img.height - 1}, {img.width - 1, img.height - 1}})
            EXPECT_LT(img.pixel(x, y).a, 0.05f) << x << "," << y;
    }
}

TEST(ArtTest, BallCentresShowTheirColour) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        bool (*looksRight)(Color);
    };
    // The rules compare channels with each other instead of with exact colours, so shading may
    // change as long as the hue clearly dominates.
    const Case cases[] = {
        {"ball_blue", [](Color c) { return c.b > c.r + 0.3f && c.b > c.g + 0.1f; }},
        {"ball_green", [](Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
        {"ball_red", [](Color c) { return c.r > c.g + 0.35f && c.r > c.b + 0.35f; }},
        {"ball_violet", [](Color c) { return c.r > c.g + 0.15f && c.b > c.g + 0.25f; }},
        {"ball_yellow", [](Color c) { return c.r > c.b + 0.4f && c.g > c.b + 0.25f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image& img = Art::find(c.name)->image;
        // Average a small patch: the centre carries the ball's shape mark.
        Color sum{0, 0, 0, 0};
        int n = 0;
        // The patch is 7 by 7 pixels around the middle, and n counts them in the inner loop's
        // step, reaching 49.
        for (int y = img.height / 2 - 3; y <= img.height / 2 + 3; ++y)
            for (int x = img.width / 2 - 3; x <= img.width / 2 + 3; ++x, ++n) {
                Color p = img.pixel(x, y);
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
            }
        Color avg{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        // The mean alpha is exactly 1 only if all 49 pixels are opaque.
        EXPECT_EQ(avg.a, 1.0f);
        EXPECT_TRUE(c.looksRight(avg)) << avg.r << " " << avg.g << " " << avg.b;
    }
}

TEST(ArtTest, UnknownNamesAreReportedNotFatal) {
    // A name is reported once per run: a repeated test asks for a name not asked for before.
    static int runs = 0;
    // The counter outlives a single run of the test: the first asks for ball_plaid_1, a repeat in
    // the same process for ball_plaid_2.
    const std::string unknown = "ball_plaid_" + std::to_string(++runs);
    Log::clear();
    EXPECT_EQ(Art::find(unknown), nullptr);
    EXPECT_EQ(Art::find(unknown), nullptr);
    EXPECT_EQ(Art::find(""), nullptr);
    int mentions = 0;
    // Only lines that hold this very name count, so messages about other names do not disturb the
    // total. The two failed lookups must leave one line between them.
    for (const std::string& line : Log::lines()) mentions += line.find(unknown) != std::string::npos;
    EXPECT_EQ(mentions, 1);
    // This compares addresses, not contents: asking again for a known name must return the same
    // Picture object.
    EXPECT_EQ(Art::find("dot"), Art::find("dot"));
}

}  // namespace
}  // namespace bs
