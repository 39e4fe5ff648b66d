/*
 * Draws small scenes into an image and reads pixels back to check order, placement and colour, and
 * covers particles and animation clips in the same world. DrawingTest sets a fixed screen and
 * camera and registers test pictures; tests place sprites or lines, call draw, and look up a world
 * point with at, which uses seen to name the colour found. Some order tests read the renderer's
 * draw list directly instead of pixels. The screen size is shared state, so the fixture saves it
 * before each test and puts it back after.
 */
#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/tween/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/core/Layers.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/display/SdlRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace bs::test {

namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// Left half red, right half blue: shows turns and flips at a glance.
const Image& twoTone() {
    // Built once and kept for the rest of the program, because the atlas is handed its address.
    static const Image img = [] {
        Image i(16, 16, kBlue);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) i.setPixel(x, y, kRed);
        return i;
    }();
    return img;
}
const Image& whiteImage() {
    static const Image img(8, 8, Color::white());
    return img;
}
const Image& halfClearImage() {
    static const Image img(8, 8, Color(1, 1, 1, 0.5f));
    return img;
}

enum class Seen { Red, Blue, Green, White, Background, Other };
Seen seen(Color c) {
    // Allows 0.2 per channel, so (0.9, 0.1, 0) still counts as red while (0.5, 0, 0) is Other. The
    // five colours differ by 1 in some channel, so no two ranges overlap and the order of the
    // tests does not matter.
    auto near = [&](float r, float g, float b) {
        return std::fabs(c.r - r) < 0.2f && std::fabs(c.g - g) < 0.2f && std::fabs(c.b - b) < 0.2f;
    };
    if (near(1, 0, 0)) return Seen::Red;
    if (near(0, 0, 1)) return Seen::Blue;
    if (near(0, 1, 0)) return Seen::Green;
    if (near(1, 1, 1)) return Seen::White;
    if (near(0, 0, 0)) return Seen::Background;
    return Seen::Other;
}
const char* name(Seen s) {
    switch (s) {
        case Seen::Red: return "red";
        case Seen::Blue: return "blue";
        case Seen::Green: return "green";
        case Seen::White: return "white";
        case Seen::Background: return "background";
        default: return "other";
    }
}

// A small game screen (20 pixels per world unit) on a black background.
class DrawingTest : public TestWorld {
protected:
    // The base comes first, since the main camera is looked up after it. orthographicSize is half
    // the view's height: 160 pixels over 8 units gives 20 per unit, and 90 pixels make the view
    // 4.5 units wide, so a point must stay within 2.25 of the camera sideways to be seen.
    void SetUp() override {
        TestWorld::SetUp();
        savedW = Screen::width();
        savedH = Screen::height();
        Screen::setSize(90, 160);
        SpriteAtlas::add("test_two_tone", &twoTone(), {1, 1});
        SpriteAtlas::add("test_white", &whiteImage(), {1, 1});
        SpriteAtlas::add("test_half", &halfClearImage(), {1, 1});
        cam = Camera::main();
        cam->orthographicSize = 4;
        cam->backgroundColor = Color::black();
    }
    void TearDown() override {
        Screen::setSize(savedW, savedH);
        TestWorld::TearDown();
    }
    SpriteRenderer* sprite(const std::string& objName, const std::string& picture, Vector2 at = {}, GameObject* parent = nullptr) {
        auto* s = spawn<SpriteRenderer>(objName, parent);
        s->sprite = picture;
        s->transform().setLocalPosition(at);
        return s;
    }
    Image draw() {
        Image out;
        EXPECT_TRUE(SdlRenderer::drawToImage(scene(), out));
        return out;
    }
    Seen at(const Image& img, Vector2 world) const {
        // The image is read at the camera's screen coordinates without turning y round. With the
        // camera over the origin, (0, 0) lands on pixel (45, 80). Callers must keep to points
        // inside the view.
        Vector2 p = cam->worldToScreenPoint(world);
        return seen(img.pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    Camera* cam = nullptr;
    int savedW = 0, savedH = 0;
};

// Lists the owner's name for every drawn component, so an object with two of them shows up twice.
std::vector<std::string> drawnNames(const Scene& s) {
    std::vector<std::string> out;
    for (auto& item : SdlRenderer::drawList(s)) out.push_back(item.component->gameObject().name());
    return out;
}

}  // namespace

TEST_F(DrawingTest, WorldItemsSortByLayerThenOrderThenCreation) {
    struct Item { const char* name; const char* layer; int order; };
    // Made in this order; creation breaks ties.
    const Item items[] = {{"fx", "Effects", 0}, {"far", "Background", -5}, {"a", "Default", 2},
                          {"b", "Default", 0},  {"c", "Default", 2},        {"sky", "Background", 0},
                          {"odd", "No such layer", 1}};
    for (const Item& it : items) {
        auto* s = sprite(it.name, "test_white");
        // A name that is no sorting layer counts as Default: odd, with order 1, comes out between
        // b at 0 and a at 2.
        s->setSortingLayerName(it.layer);
        s->sortingOrder = it.order;
    }
    auto* line = spawn<LineRenderer>("line");
    line->points = {{0, 0}, {1, 1}};
    line->sortingLayer = SortingLayers::kEffects;
    line->sortingOrder = -1;
    spawn<ParticleSystem>("sparks");  // Effects, order 0, made after "fx"

    // Not drawn: a disabled renderer, one below an inactive object, one without a picture.
    sprite("hidden", "test_white")->setEnabled(false);
    GameObject* off = scene().create("off");
    sprite("under_off", "test_white", {}, off);
    off->setActive(false);
    sprite("blank", "");

    EXPECT_EQ(drawnNames(scene()),
              (std::vector<std::string>{"far", "sky", "b", "odd", "a", "c", "line", "fx", "sparks"}));
}

TEST_F(DrawingTest, TheDrawListFollowsTheSceneFromFrameToFrame) {
    auto* a = sprite("a", "test_white");
    auto* b = sprite("b", "test_white");
    GameObject* c = &sprite("c", "test_white")->gameObject();
    using Names = std::vector<std::string>;
    EXPECT_EQ(drawnNames(scene()), (Names{"a", "b", "c"}));
    EXPECT_EQ(drawnNames(scene()), (Names{"a", "b", "c"}));  // unchanged: the kept list
    // The change is a plain assignment, so the renderer has to notice it when the list is asked
    // for next.
    a->sortingOrder = 5;
    EXPECT_EQ(drawnNames(scene()), (Names{"b", "c", "a"}));
    sprite("d", "test_white");
    b->setEnabled(false);
    EXPECT_EQ(drawnNames(scene()), (Names{"c", "d", "a"}));
    b->setEnabled(true);
    scene().destroy(c);
    scene().flushDestroyed();
    EXPECT_EQ(drawnNames(scene()), (Names{"b", "d", "a"}));
    // The line sits on the same object as sprite a, so that name comes twice: the sprite at order
    // 5, the line at 9.
    auto* line = a->gameObject().addComponent<LineRenderer>();
    line->points = {{0, 0}, {1, 1}};
    line->sortingOrder = 9;
    scene().destroy(b);
    scene().flushDestroyed();
    EXPECT_EQ(drawnNames(scene()), (Names{"d", "a", "a"}));
}

TEST_F(DrawingTest, TheItemDrawnLastCoversTheOthers) {
    struct Case { int redLayer, redOrder, blueLayer, blueOrder; Seen expected; };
    const Case cases[] = {
        {1, 0, 1, 0, Seen::Blue},   // same layer and order: made later wins
        {1, 1, 1, 0, Seen::Red},    // higher order
        {2, -9, 1, 9, Seen::Red},   // the layer counts before the order
        {0, 0, 3, -1, Seen::Blue},
    };
    // Both cover the same square on the origin, so the pixel there shows whichever is drawn last.
    // Red is made first, which decides the case where layer and order are equal.
    auto* red = sprite("red", "test_white");
    auto* blue = sprite("blue", "test_white");
    red->color = kRed;
    blue->color = kBlue;
    for (const Case& c : cases) {
        SCOPED_TRACE("red " + std::to_string(c.redLayer) + "/" + std::to_string(c.redOrder) + ", blue " +
                     std::to_string(c.blueLayer) + "/" + std::to_string(c.blueOrder));
        red->sortingLayer = c.redLayer;
        red->sortingOrder = c.redOrder;
        blue->sortingLayer = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        EXPECT_STREQ(name(at(draw(), {0, 0})), name(c.expected));
    }
}

TEST_F(DrawingTest, SpritesFollowPositionTurnFlipAndScale) {
    // The four corners are sampled a quarter unit from the centre each way, inside a one-unit
    // sprite. farRight lies 0.8 to the right: outside a sprite reaching 0.5, inside one widened to
    // reach 1.
    struct Case {
        const char* what;
        float angle;
        Vector3 scale;
        bool flipX;
        Vector2 size;
        Seen topLeft, topRight, bottomLeft, bottomRight, farRight;
    };
    const Seen R = Seen::Red, B = Seen::Blue, K = Seen::Background;
    // A counter-clockwise quarter turn takes the left side to the bottom, so the red half ends up
    // below. A zero in size stands for the picture's own measure.
    const Case cases[] = {
        {"as drawn", 0, {1, 1, 1}, false, {0, 0}, R, B, R, B, K},
        {"quarter turn counter-clockwise", 90, {1, 1, 1}, false, {0, 0}, B, B, R, R, K},
        {"half turn", 180, {1, 1, 1}, false, {0, 0}, B, R, B, R, K},
        {"flipX", 0, {1, 1, 1}, true, {0, 0}, B, R, B, R, K},
        {"negative x scale", 0, {-1, 1, 1}, false, {0, 0}, B, R, B, R, K},
        {"twice as wide by scale", 0, {2, 1, 1}, false, {0, 0}, R, B, R, B, B},
        {"twice as wide by size", 0, {1, 1, 1}, false, {2, 0}, R, B, R, B, B},
    };
    // Off the origin, so a turn or flip about the wrong point would move the sprite away from the
    // samples. The farthest one, at x 1.8, is still inside the view.
    const Vector2 c{1, -1};
    auto* s = sprite("s", "test_two_tone", c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        s->transform().setLocalRotation(Quaternion::euler(k.angle));
        s->transform().setLocalScale(k.scale);
        s->flipX = k.flipX;
        s->size = k.size;
        Image img = draw();
        EXPECT_STREQ(name(at(img, c + Vector2{-0.25f, 0.25f})), name(k.topLeft));
        EXPECT_STREQ(name(at(img, c + Vector2{0.25f, 0.25f})), name(k.topRight));
        EXPECT_STREQ(name(at(img, c + Vector2{-0.25f, -0.25f})), name(k.bottomLeft));
        EXPECT_STREQ(name(at(img, c + Vector2{0.25f, -0.25f})), name(k.bottomRight));
        EXPECT_STREQ(name(at(img, c + Vector2{0.8f, 0.1f})), name(k.farRight));
    }
}

TEST_F(DrawingTest, TheRendererPlacesSpritesWhereTheCameraMapsScreenPoints) {
    // Two game-screen sizes, a moved camera: a sprite put at the world point of a screen
    // pixel must show at that pixel.
    struct Case { int w, h; Vector2 pixel; };
    const Case cases[] = {{90, 160, {20, 30}}, {72, 128, {60, 100}}};
    cam->transform().setPosition({1, -2, -10});
    cam->orthographicSize = 3;
    auto* s = sprite("dot", "test_white");
    s->color = kGreen;
    // At 160 pixels over 6 units the dot is about 5 pixels wide, at 128 about 4, so the pixel
    // itself is green and the one 8 further right is not.
    s->size = {0.2f, 0.2f};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setSize(c.w, c.h);
        // Must follow setSize, because the mapping from pixels to the world depends on the
        // screen's size.
        s->transform().setPosition(cam->screenToWorldPoint(c.pixel));
        Image img = draw();
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        EXPECT_EQ(seen(img.pixel(static_cast<int>(c.pixel.x), static_cast<int>(c.pixel.y))), Seen::Green);
        EXPECT_EQ(seen(img.pixel(static_cast<int>(c.pixel.x) + 8, static_cast<int>(c.pixel.y))), Seen::Background);
    }
}

TEST_F(DrawingTest, WindowPointsReachTheWorldThroughTheLetterBox) {
    // Drawable size, drawable pixels per window point (2 on a high-DPI screen), and the game
    // area expected: the whole drawable for a portrait phone shape, else a centred box.
    struct Case { int w, h; float dpi; int gw, gh; };
    // Shapes from 3:4 (600x800) to 3:7 (1080x2520) fill the drawable. 1200x1000 is too wide and is
    // cut to 1000 * 3/4 = 750; 800x2000 is too tall and is cut to 800 * 7/3, rounded to 1867.
    const Case cases[] = {{1080, 1920, 1, 1080, 1920}, {540, 1170, 1, 540, 1170}, {600, 800, 1, 600, 800},
                          {1080, 2520, 1, 1080, 2520}, {1200, 1000, 1, 750, 1000}, {800, 2000, 2, 800, 1867}};
    cam->transform().setPosition({1, 2, -10});
    cam->orthographicSize = 7.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.dpi));
        SdlRenderer::Area a = SdlRenderer::letterbox(c.w, c.h);
        EXPECT_EQ(a.width, c.gw);
        EXPECT_EQ(a.height, c.gh);
        EXPECT_NEAR(a.x * 2 + a.width, c.w, 1);
        EXPECT_NEAR(a.y * 2 + a.height, c.h, 1);
        Screen::setSize(a.width, a.height);
        // Goes the way of a pointer position: drawable pixel to window point, then to the game
        // area, then to the world. At a density of 2, pixel 400 is window point 200.
        auto toWorld = [&](float px, float py) {
            Vector2 windowPoint{px / c.dpi, py / c.dpi};
            return cam->screenToWorldPoint(SdlRenderer::windowToGame(windowPoint, {c.dpi, c.dpi}, a)).xy();
        };
        const float half = 7.1f * static_cast<float>(a.width) / static_cast<float>(a.height);
        Vector2 centre = toWorld(a.x + a.width * 0.5f, a.y + a.height * 0.5f);
        Vector2 topLeft = toWorld(static_cast<float>(a.x), static_cast<float>(a.y));
        Vector2 bottomRight = toWorld(static_cast<float>(a.x + a.width), static_cast<float>(a.y + a.height));
        EXPECT_NEAR(centre.x, 1, 0.02f);
        EXPECT_NEAR(centre.y, 2, 0.02f);
        EXPECT_NEAR(topLeft.x, 1 - half, 0.03f);
        EXPECT_NEAR(topLeft.y, 2 + 7.1f, 0.03f);
        EXPECT_NEAR(bottomRight.x, 1 + half, 0.03f);
        EXPECT_NEAR(bottomRight.y, 2 - 7.1f, 0.03f);
    }
}

TEST(SoftwareWindowPacing, FullRateWhileThingsMoveAndSlowerTheLongerNothingChanges) {
    struct Case {
        // since is the time from the last change until now, between the time that separates the
        // last two. 0.2 gets 60 because the gap before it was short, 0.3 after a gap of 5 gets 20,
        // and a short gap no longer helps at 0.6.
        double since, between;
        int rate;
        const char* what;
    } cases[] = {
        {0.016, 0.016, 60, "every frame changes"},
        {0.2, 0.3, 60, "a slow movement still changes twice within half a second"},
        {0.03, 5.0, 60, "just after a lone change: perhaps a movement starts"},
        {0.3, 5.0, 20, "a lone change a while ago"},
        {0.6, 0.016, 20, "a movement that stopped"},
        {2.5, 0.016, 5, "a screen at rest"},
        {1e9, 1e9, 5, "nothing ever changed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlRenderer::idleRate(c.since, c.between), c.rate) << c.what;
}

TEST_F(DrawingTest, LinesDrawAsThickStripsInWorldOrLocalSpace) {
    GameObject* holder = scene().create("holder");
    // Has no effect while the line uses world space; a strip wrongly shifted by it would colour
    // the sample at (-1, 1.5).
    holder->transform().setPosition({0, 1.5f});
    auto* l = holder->addComponent<LineRenderer>();
    l->color = kGreen;
    l->width = 0.5f;
    l->setCount(3);
    l->setPosition(0, {-1.5f, 0});
    l->setPosition(1, {0, 0});
    l->setPosition(2, {0, -1.5f});  // a right-angle corner at the origin

    Image world = draw();
    EXPECT_EQ(at(world, {-1, 0.1f}), Seen::Green);
    EXPECT_EQ(at(world, {0.1f, -1}), Seen::Green);
    // Past the end of both strips: one stops at x 0 and the other at y 0, so something must be
    // drawn to join them.
    EXPECT_EQ(at(world, {0.15f, 0.15f}), Seen::Green) << "the corner is filled";
    EXPECT_EQ(at(world, {-1, 0.6f}), Seen::Background);
    EXPECT_EQ(at(world, {-1, 1.5f}), Seen::Background);

    l->useWorldSpace = false;  // now relative to the holder, 1.5 units up
    Image local = draw();
    EXPECT_EQ(at(local, {-1, 1.6f}), Seen::Green);
    EXPECT_EQ(at(local, {-1, 0.1f}), Seen::Background);
}

TEST_F(DrawingTest, SampledSpriteColourIsOpaqueAndFollowsFlipAndTint) {
    auto* s = sprite("s", "test_two_tone");
    EXPECT_EQ(s->sampleColor(0.2f, 0.5f), kRed);
    EXPECT_EQ(s->sampleColor(0.8f, 0.5f), kBlue);
    s->flipX = true;
    EXPECT_EQ(s->sampleColor(0.2f, 0.5f), kBlue);
    s->color = Color(0.5f, 1, 1, 0.3f);
    // The flip makes the right side read the red half, and red times the tint is (0.5, 0, 0). The
    // tint's alpha of 0.3 does not come through.
    EXPECT_EQ(s->sampleColor(0.8f, 0.5f), Color(0.5f, 0, 0, 1));
    s->sprite = "test_half";
    s->color = Color::white();
    EXPECT_EQ(s->sampleColor(0.5f, 0.5f).a, 1.0f) << "alpha is forced to 1";
    s->sprite = "no such picture";
    EXPECT_EQ(s->sampleColor(0.5f, 0.5f), Color::white());
    EXPECT_EQ(s->drawnSize(), Vector2(0, 0));
}

// ---- particles ----

namespace {
// Returns a stopped system: nothing comes out until the caller uses play or emit, so settings made
// in between hold from the first particle.
ParticleSystem* particles(Scene& s, Vector2 at) {
    GameObject* o = s.create("fx");
    o->transform().setPosition(at);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->stop();  // made outside a build, it woke and started at once
    ps->sprite = "test_white";
    return ps;
}
}  // namespace

TEST_F(DrawingTest, ParticlesEmitAtTheirRateForTheirDuration) {
    auto* ps = particles(scene(), {});
    // Ten a second make about 5 in the first half second. At 1.1 seconds the duration is over, but
    // particles born in the last half second still live. By 1.7 the last of them, born by 1.0, has
    // gone.
    ps->emissionRate = 10;
    ps->startLifetime = 0.5f;
    ps->duration = 1;
    ps->loop = false;
    ps->play();
    ps->simulate(0.5f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    ps->simulate(0.6f);
    EXPECT_FALSE(ps->isEmitting()) << "a system that does not loop stops after its duration";
    EXPECT_TRUE(ps->isPlaying()) << "while its particles live";
    ps->simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->maxParticles = 40;
    ps->emit(1000);
    EXPECT_EQ(ps->particleCount(), 40);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(DrawingTest, ParticleRunsRepeatWithTheSameSeed) {
    auto run = [&](uint64_t seed) {
        // Seeded before the system is made, so anything drawn at random from then on repeats. Each
        // run uses a new system, and the positions are copied out before that system is destroyed.
        Random::seed(seed);
        auto* ps = particles(scene(), {0.5f, 0});
        ps->emitBox = {0.3f, 0.1f};
        ps->gravity = 0.2f;
        ps->play();
        ps->simulate(0.8f);
        std::vector<Vector2> at;
        for (auto& p : ps->particles()) at.push_back(p.position);
        scene().destroy(&ps->gameObject());
        return at;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    EXPECT_NE(a.front(), c.front());
}

TEST_F(DrawingTest, ParticlesMoveWithSpeedGravityAndAddedVelocity) {
    auto* ps = particles(scene(), {0, 0});
    ps->startSpeed = 2;
    ps->emitAngle = 90;
    ps->spreadDegrees = 0;
    ps->gravity = 1;
    ps->velocityOverLifetime = {1, 0};
    ps->startLifetime = 5;
    ps->emit(1);
    ps->simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    Vector2 p = ps->particles()[0].position;
    // Sideways the added velocity gives 1 * 0.5. Upwards, speed and gravity give 1 - 1.226 =
    // -0.226; the wider tolerance there leaves room for gravity being applied in steps.
    EXPECT_NEAR(p.x, 0.5f, 0.01f);
    EXPECT_NEAR(p.y, 2 * 0.5f - 0.5f * 9.81f * 0.25f, 0.1f);
}

TEST_F(DrawingTest, ParticlesDieOnCollidersOfTheirMaskAndReportTheHit) {
    const int wallLayer = 9;
    GameObject* wall = scene().create("wall");
    wall->setLayer(wallLayer);
    wall->transform().setPosition({2, 0});
    // One unit wide around x 2, so the face towards the particles is at 1.5. At speed 6 for one
    // second a free particle gets to about 6, well past it.
    wall->addComponent<BoxCollider2D>()->setSize({1, 4});

    struct Case { uint32_t mask; bool stops; };
    for (Case c : {Case{Layers::bit(wallLayer), true}, Case{Layers::bit(wallLayer + 1), false}}) {
        SCOPED_TRACE(c.stops ? "wall on the mask" : "wall not on the mask");
        auto* ps = particles(scene(), {0, 0});
        ps->emitAngle = 0;
        ps->spreadDegrees = 0;
        ps->startSpeed = 6;
        ps->startLifetime = 3;
        ps->collisionMask = c.mask;
        std::vector<Vector2> points;
        std::vector<std::string> others;
        // Writes by reference into vectors that live for this round of the loop. The system is
        // destroyed, and the step run, before they go out of scope; keep that order.
        ps->onCollision = [&](Vector2 p, GameObject& o) {
            points.push_back(p);
            others.push_back(o.name());
        };
        ps->emit(3);
        ps->simulate(1);
        if (c.stops) {
            EXPECT_EQ(ps->particleCount(), 0);
            ASSERT_EQ(points.size(), 3u);
            EXPECT_NEAR(points[0].x, 1.5f, 0.01f) << "the hit is on the wall's face";
            EXPECT_EQ(others[0], "wall");
        } else {
            EXPECT_EQ(ps->particleCount(), 3);
            EXPECT_TRUE(points.empty());
            EXPECT_GT(ps->particles()[0].position.x, 5.0f);
        }
        scene().destroy(&ps->gameObject());
        step();
    }
}

// ---- animation ----

TEST_F(DrawingTest, TriggeredClipPlaysOnceThenTheLoopComesBack) {
    GameObject* hero = scene().create("hero");
    auto* an = hero->addComponent<Animator>();
    Animator::addBob(*an, "idle", 0.5f, 1);
    Animator::addPulse(*an, "shoot", 1.5f, 0.25f);
    step();
    EXPECT_EQ(an->currentClip(), "idle") << "the first clip plays by itself";

    an->setTrigger("shoot");
    an->setTrigger("no such clip");
    EXPECT_EQ(an->currentClip(), "shoot");
    runUntil([&] { return an->currentClip() != "shoot"; }, 60);
    EXPECT_EQ(an->currentClip(), "idle") << "a looping clip played by a trigger runs one pass";
    EXPECT_NEAR(hero->transform().localScale().x, 1, 1e-4f);

    // The game may move the object while a clip plays; stopping takes out only the clip's own offset.
    step(10);
    // Adds to a position that already contains the clip's offset at that moment. stop must leave x
    // at 3 and y at 0; putting back a remembered start would lose the move.
    hero->transform().setLocalPosition(hero->transform().localPosition() + Vector3{3, 0, 0});
    step(7);
    an->stop();
    EXPECT_FALSE(an->isPlaying());
    EXPECT_NEAR(hero->transform().localPosition().x, 3, 1e-4f);
    EXPECT_NEAR(hero->transform().localPosition().y, 0, 1e-4f);
}

TEST_F(DrawingTest, CopiesOfAnAnimatedTemplateBobWhereTheyArePut) {
    GameObject* tmpl = Templates::make("BobbingBall", [](GameObject& root, Scene&) {
        Animator::addBob(*root.addComponent<Animator>(), "idle", 0.25f, 1);
    });
    ASSERT_NE(tmpl, nullptr);
    GameObject* copy = scene().instantiate(*tmpl, {2, 3, 0}, Quaternion::identity());
    // Start values outside the range let the first frame set both. 90 frames are 1.5 seconds,
    // enough to meet both ends of the bob, 0.25 either side of the copy's own height of 3.
    float lowest = 99, highest = -99;
    for (int i = 0; i < 90; ++i) {
        step();
        Vector3 p = copy->transform().position();
        EXPECT_NEAR(p.x, 2, 1e-4f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(lowest, 2.75f, 0.02f);
    EXPECT_NEAR(highest, 3.25f, 0.02f);
}

}  // namespace bs::test
