/*
 * Fills a scene with a fixed showcase of pictures and a sample interface. build first makes sure
 * the pictures are in the SpriteAtlas, then adds the camera, the world sprites and the canvas.
 * Registration hands the atlas just a name, a size and a function; the pixels come from Art::find
 * once that function is called. World sprites go through sprite and row, which refer to pictures
 * by name.
 */
#include "content/ArtScene.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/Art.h"
#include "content/PanelKit.h"
#include "content/SpecialBalls.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {

constexpr Color kInk = Color::hex(0x4A2E1A);

// The first of several names the atlas has; pictures are still being added to Art.
std::string firstOf(std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (SpriteAtlas::has(n))
            return n;
    // Falls back to the first name when the atlas has none of them. The list must not be empty,
    // since this reads its first element.
    return *names.begin();
}

// `at` is local to `parent`. The renderer is returned so that callers can still change its layer
// or reach its object to add an Animator.
SpriteRenderer* sprite(Scene& s, const std::string& picture, Vector2 at, float scale = 1, int order = 0,
                       GameObject* parent = nullptr) {
    GameObject* o = s.create(picture, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale({scale, scale, 1});
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = picture;
    r->sortingOrder = order;
    return r;
}

// A row of pictures centred on x = 0, `step` apart.
void row(Scene& s, GameObject* parent, const std::vector<std::string>& pictures, float y, float step, float scale = 1) {
    // The first picture sits half the row's span left of the centre: five at step 1.05 run from
    // -2.1 to 2.1. An empty list wraps the unsigned size - 1, but the loop then places nothing.
    float x = -step * static_cast<float>(pictures.size() - 1) * 0.5f;
    for (const std::string& p : pictures) {
        sprite(s, p, {x, y}, scale, 0, parent);
        x += step;
    }
}

void buildWorld(Scene& s) {
    // Sky and ground fill the view behind everything.
    auto* sky = sprite(s, "sky_day", {0, 0});
    sky->sortingLayer = SortingLayers::kBackground;
    // Shares the sky's layer, so order 1 against the sky's 0 is what puts the ground in front.
    auto* ground = sprite(s, "ground_1", {0, -5.75f}, 1, 1);
    ground->sortingLayer = SortingLayers::kBackground;

    // The groups are not moved here, so the positions given to their children can be read as scene
    // positions.
    GameObject* balls = s.create("Balls");
    row(s, balls, {"ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow"}, 5.55f, 1.05f);
    // Nine pictures at step 0.86 start at x = -3.44, which puts the rainbow ball at 2.58 and the
    // fire ball at 3.44. The particle effects below repeat these two numbers and the height 4.45,
    // so a change to the order, count, step or height here must be made there too.
    row(s, balls,
        {"ball_light", "ball_cloud", "ball_black_hole", "ball_wildcard", "ball_animal", "ball_empty", "ball_centerball",
         "ball_rainbow", "ball_fire"},
        4.45f, 0.86f, 0.84f);
    // The two boosts burn and sparkle as they do in the catapult.
    for (auto [fx, x] : {std::pair{"Particles/Rainbow", 2.58f}, std::pair{"Particles/Fireball", 3.44f}})
        if (GameObject* t = Templates::get(fx))
            s.instantiate(*t, {x, 4.45f, 0}, Quaternion::identity());

    GameObject* things = s.create("Things");
    std::string flower = firstOf({"flower", "logo_flower"});
    auto* bloom = sprite(s, flower, {-2.45f, 2.75f}, 0.8f, 0, things);
    Animator::addPulse(*bloom->gameObject().addComponent<Animator>(), "Breathe", 1.05f, 2.4f);
    sprite(s, "target_star", {-0.85f, 2.95f}, 1, 0, things);
    sprite(s, "bonus_liana", {0.25f, 2.95f}, 1, 0, things);
    sprite(s, "bonus_score", {1.3f, 2.95f}, 1, 0, things);
    auto* fly = sprite(s, "butterfly", {2.55f, 3.05f}, 1.1f, 0, things);
    Animator::addBob(*fly->gameObject().addComponent<Animator>(), "Flutter", 0.12f, 1.6f);
    row(s, things, {"bug_0", "bug_1", "bug_2", "pot"}, 1.45f, 1.5f);
    SpecialBalls::buildLiana(s, {0, 2.2f, 0})->setActive(true);

    // Soap bubbles drifting up around the flower, already under way when the scene opens.
    GameObject* fx = s.create("Bubbles", things);
    // Same x as the flower and 0.55 below its centre, so the bubbles rise across it.
    fx->transform().setLocalPosition({-2.45f, 2.2f});
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->sprite = "particle_bubble";
    ps->emitBox = {0.7f, 0.2f};
    ps->startSpeed = 0.45f;
    ps->spreadDegrees = 50;
    ps->startLifetime = 2.4f;
    ps->emissionRate = 3;
    ps->startSize = 0.22f;
    ps->sizeOverLifetimeEnd = 0.6f;
    ps->fadeOut = 0;
    // Three seconds outlast the 2.4-second lifetime, so the stream has settled by then at about 3
    // * 2.4 = 7 bubbles.
    ps->simulate(3);

    // The cast stands on the meadow.
    GameObject* cast = s.create("Characters");
    row(s, cast, {"char_1", "char_2", "char_3", "char_4"}, -4.0f, 1.75f, 0.9f);
    row(s, cast, {"char_5", "char_6", "char_7", "char_8"}, -5.75f, 1.75f, 0.9f);
    // row gives its sprites order 0, so the characters are raised afterwards; both rows end up
    // with the same order.
    for (auto* t : cast->transform().children())
        if (auto* r = t->gameObject().getComponent<SpriteRenderer>())
            r->sortingOrder = 2;
}

void buildInterface(Scene& s) {
    GameObject* canvasObj = s.create("Canvas");
    canvasObj->addComponent<Canvas>();

    // Score bar along the top, its three star marks on the bar at their thresholds.
    const float score = 0.62f, barWidth = 340;
    GameObject* top = PanelKit::node(s, "Score", canvasObj, {0, 440}, {barWidth, 34});
    top->addComponent<UISlider>()->value = score;
    const float marks[] = {0.4f, 0.7f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        // A mark is a fraction of the bar, while positions count from the bar's centre, hence the
        // - 0.5: 0.4 lands at 340 * -0.1 = -34, 0.7 at 68 and 0.95 at 153.
        auto* star = PanelKit::node(s, "Star" + std::to_string(i + 1), top, {barWidth * (marks[i] - 0.5f), 2}, {40, 40})
                         ->addComponent<UIImage>();
        // With the score at 0.62 just the first star is lit, so the sample shows both star
        // pictures.
        star->sprite = marks[i] <= score ? "star_on" : "star_off";
        star->preserveAspect = true;
    }

    GameObject* panel = PanelKit::node(s, "PreTutorial", canvasObj, {0, -65}, {440, 236});
    auto* back = panel->addComponent<UIImage>();
    back->sprite = "panel";
    // Nine-slice border in picture pixels: the frame's corners keep their shape when the picture
    // is stretched to the panel's size.
    back->border = 100;
    auto* title = PanelKit::text(s, "Title", panel, {0, 48}, {380, 60}, "Bloomshot", 46, kInk);
    title->outline = Color(1, 1, 1, 0.85f);
    title->outlineWidth = 2;
    PanelKit::text(s, "Subtitle", panel, {0, 8}, {380, 30}, "pop the balls, free the flowers", 19,
                   Color(0.42f, 0.30f, 0.20f));

    GameObject* play = PanelKit::node(s, "Play", panel, {0, -58}, {200, 75});
    auto* face = play->addComponent<UIImage>();
    face->sprite = "button";
    face->preserveAspect = true;
    play->addComponent<UIButton>();
    auto* caption = PanelKit::text(s, "Label", play, {0, 3}, {200, 60}, "Play", 34, Color::white());
    caption->outline = Color::hex(0x1F5A17);
    caption->outlineWidth = 2.5f;
    Animator::addPulse(*play->addComponent<Animator>(), "Invite", 1.04f, 1.8f);
}

}  // namespace

// The stored functions outlive this loop, so each captures its own copy of the name.
void ArtScene::registerPictures() {
    // Each picture is drawn when a scene first asks for it.
    for (const std::string& name : Art::names())
        SpriteAtlas::addLazy(name, Art::sizeOf(name), [name]() -> const Image* {
            // Handing out a pointer into the Picture works because Art keeps its address valid for
            // the whole run; an unknown name gives nullptr.
            const Picture* p = Art::find(name);
            return p ? &p->image : nullptr;
        });
}

// Testing the first name is enough because registerPictures adds the whole catalogue in one go.
// The empty check comes first, as front() needs at least one name.
void ArtScene::build(Scene& s) {
    // Registration belongs at start, but a test or tool may open the scene straight away.
    if (!Art::names().empty() && !SpriteAtlas::has(Art::names().front()))
        registerPictures();
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 7.1f;
    buildWorld(s);
    buildInterface(s);
}

}  // namespace bs
