/*
 * Places the scenery of the game scene and the fruit of the title screen. buildGame creates every
 * sky, ground and figure and both kinds of weather together, then adds the components that choose
 * among them while the scene runs. The kFigures table serves the building, the picture lookups and
 * describe alike. describe finds objects by name, so the names given here and the names it looks
 * for must stay the same.
 */
#include "content/SceneryContent.h"

#include <array>
#include <utility>

#include "content/WeatherTable.h"
#include "field/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Animator.h"
#include "scenery/LevelWeather.h"
#include "scenery/RainController.h"
#include "scenery/RainParticleCollisionProcess.h"
#include "scenery/RotMy.h"
#include "scenery/SnowController.h"
#include "scenery/SnowParticleCollisionProcess.h"
#include "scenery/ViewFill.h"
#include "scenery/candyhome.h"
#include "scenery/compa_controll.h"
#include "scenery/descan.h"
#include "scenery/ground_control.h"

namespace bs {

namespace {

// The skies cover the widest and tallest view of every phone shape.
constexpr Vector2 kSkyWorldSize{11.0f, 18.0f};
constexpr Vector2 kGroundWorldSize{11.0f, 3.0f};
// Centre of the ground pictures: 3 units high, they span y -7.6 to -4.6. The weather surfaces are
// children of a ground, so surface() subtracts this height to get local positions.
constexpr float kGroundY = -6.1f;
constexpr Vector3 kFigurePos{-2.85f, -5.25f, 0};

// Pairs the object name of a figure with the sprite that draws it. The views point at string
// literals, which last for the whole run.
struct Figure {
    std::string_view name;
    std::string_view picture;
};
// Each figure name of the scene drawn as one of our characters.
constexpr std::array<Figure, 7> kFigures = {{{"slingshot", "char_6"},
                                             {"squirrel", "char_1"},
                                             {"panda", "char_2"},
                                             {"soc_nho", "char_4"},
                                             {"santa", "char_8"},
                                             {"slingshot1", "char_5"},
                                             {"slingshot2", "char_7"}}};

// Shared by skies and grounds, which both belong on the "Background" layer, where a higher order
// draws in front. The renderer is returned so that the caller can set its size.
SpriteRenderer* sprite(Scene& s, const std::string& name, const std::string& pic, Vector3 pos, int order) {
    GameObject* o = s.create(name);
    o->transform().setLocalPosition(pos);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite = pic;
    sr->setSortingLayerName("Background");
    sr->sortingOrder = order;
    return sr;
}

void buildSkies(Scene& s) {
    // One roll of each sky: 0 day, 6 sunset, 8 night.
    const std::pair<int, const char*> skies[] = {{0, "sky_day"}, {6, "sky_sunset"}, {8, "sky_night"}};
    for (auto [roll, pic] : skies) {
        // The name and the scale come from ground_control's own sky data. A sky with scale 2 would
        // be drawn 5.5 x 9 and so appear at 11 x 18.
        const ground_control::Sky& sky = ground_control::skyFor(roll);
        SpriteRenderer* sr = sprite(s, sky.name, pic, {0, 0, 10}, 0);
        // Drawn so that the scale the sky is shown at fills the view.
        sr->size = {kSkyWorldSize.x / sky.scale.x, kSkyWorldSize.y / sky.scale.y};
        // Scale 0 hides a sky while its object stays in the scene, and describe takes the sky with
        // a scale above 0 as the one shown.
        sr->gameObject().transform().setLocalScale({0, 0, 0});
        sr->gameObject().addComponent<ViewFill>();
    }
}

// A flat surface that weather drops land on (its top face, in world units, is what they hit).
void surface(Scene& s, GameObject* parent, const char* layer, float x, float top, float width) {
    GameObject* o = s.create(std::string("Surface_") + layer, parent);
    // The layer must be one of those in weatherSystem's collision mask, "ground" or "water", or
    // drops fall straight through.
    o->setLayer(Layers::nameToLayer(layer));
    // The box is 0.3 thick, so its centre lies 0.15 below the top face. For a top of -5.8 the
    // local y is -5.8 - 0.15 + 6.1 = 0.15, which is -5.95 in the world.
    o->transform().setLocalPosition({x, top - 0.15f - kGroundY, 0});
    auto* box = o->addComponent<BoxCollider2D>();
    box->setSize({width, 0.3f});
    // Falling balls pass through: the surfaces only catch weather.
    box->setTrigger(true);
}

void buildGrounds(Scene& s) {
    for (int g = 1; g <= 10; ++g) {
        SpriteRenderer* sr =
            sprite(s, "ground" + std::to_string(g), "ground_" + std::to_string(g), {0, kGroundY, 5}, 1);
        sr->size = kGroundWorldSize;
        GameObject* ground = &sr->gameObject();
        // Across the whole view on every shape, also when an advert banner widens it.
        ground->addComponent<ViewFill>()->acrossOnly = true;
        ground->setTag("thaymau");
        // The banks cover x -5.6 to -3.6 and 3.6 to 5.6 and the water -3.6 to 3.6, so they meet
        // without a gap.
        if (g == 7) {
            // The pond in the middle, grass banks at the sides.
            surface(s, ground, "ground", -4.6f, -5.75f, 2.0f);
            surface(s, ground, "ground", 4.6f, -5.8f, 2.0f);
            surface(s, ground, "water", 0, -6.4f, 7.2f);
            continue;
        }
        // Steps along the grass line, so that splashes do not all sit on one line.
        const float tops[] = {-5.8f, -5.95f, -5.75f, -6.0f, -5.85f};
        // Centres at -4.4, -2.2, 0, 2.2 and 4.4 with a width of 2.2 cover x -5.5 to 5.5, the full
        // 11 units of the ground picture.
        for (int k = 0; k < 5; ++k)
            surface(s, ground, "ground", -4.4f + 2.2f * k, tops[k], 2.2f);
    }
}

Ref<ParticleSystem> splashes(Scene& s, const std::string& name, GameObject* parent, const std::string& pic, float life,
                             float size, Color c) {
    GameObject* o = s.create(name, parent);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->sprite = pic;
    // Neither this nor the zero emission rate lets the system start splashes by itself; they have
    // to be emitted from outside, by the collision component that holds the returned Ref.
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    // A splash stays where it was emitted.
    ps->startSpeed = 0;
    ps->startLifetime = life;
    ps->startSize = size;
    ps->startColor = c;
    ps->sizeOverLifetimeEnd = 1.5f;
    ps->fadeOut = 0;
    ps->maxParticles = 400;
    ps->sortingLayer = SortingLayers::id("Background");
    // One above the drops, which use order 3 on the same layer.
    ps->sortingOrder = 4;
    return o->getRef<ParticleSystem>();
}

// Drops fall from just above the view across its whole width (wider on the windward side)
// and die on the ground, in water or once out of sight.
ParticleSystem* weatherSystem(GameObject* o, const std::string& pic) {
    // The skies are 18 high around y 0, so their top is at 9 and drops starting at 9.3 come in
    // from above it.
    o->transform().setLocalPosition({1.0f, 9.3f, 0});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->sprite = pic;
    ps->emitBox = {6.6f, 0.1f};
    // Straight down, with angles counted counter-clockwise from the right.
    ps->emitAngle = 270;
    ps->collisionMask = Layers::mask({"ground", "water"});
    ps->killOutside = true;
    // The kill box has to contain the starting height: 9.3 lies below its top of 12, so new drops
    // are not removed at once.
    ps->killMin = {-9, -11};
    ps->killMax = {10, 12};
    ps->fadeOut = 1;
    ps->sortingLayer = SortingLayers::id("Background");
    ps->sortingOrder = 3;
    return ps;
}

void buildRain(Scene& s) {
    GameObject* rain = s.create("rainmod");
    ParticleSystem* ps = weatherSystem(rain, "drop_rain");
    ps->duration = 2;
    ps->spreadDegrees = 4;
    ps->startSpeed = 10;
    ps->gravity = 0.25f;
    // Must outlast the fall: from 9.3 to the grass near -5.8 is about 15 units, some 1.5 s at
    // speed 10. At 80 drops a second no more than about 240 are alive, far below the limit of
    // 1500.
    ps->startLifetime = 3;
    ps->startSize = 0.42f;
    ps->alignToVelocity = true;
    // Blue-grey shows on the pale day sky and on the night sky alike.
    ps->startColor = Color::hex(0xb4d2ee, 0.9f);
    ps->emissionRate = 80;
    ps->maxParticles = 1500;
    auto* rc = rain->addComponent<RainController>();
    // The controller works on the system of its own object, while the splashes below are separate
    // systems on child objects.
    rc->RainParticle = rain->getRef<ParticleSystem>();
    auto* splash = rain->addComponent<RainParticleCollisionProcess>();
    splash->RainGroundSplash = splashes(s, "RainGroundSplash", rain, "splash_rain", 0.3f, 0.3f, Color(1, 1, 1, 0.85f));
    splash->RainWaterSplash =
        splashes(s, "RainWaterSplash", rain, "splash_rain", 0.45f, 0.38f, Color::hex(0xcfeaff, 0.95f));
}

void buildSnow(Scene& s) {
    GameObject* snow = s.create("snowmod");
    ParticleSystem* ps = weatherSystem(snow, "drop_snow");
    ps->duration = 12;
    ps->spreadDegrees = 30;
    ps->startSpeed = 1.3f;
    ps->gravity = 0.01f;
    // Snow needs far longer than rain: 15 units at 1.3 a second take about 11.6 s. With 40 flakes
    // a second that makes up to about 560 alive, within the limit.
    ps->startLifetime = 14;
    ps->startSize = 0.17f;
    // Each flake sways its own way.
    ps->velocityOverLifetimeRandom = true;
    // The sideways range runs evenly from -0.35 to 0.35, so single flakes wander but the snowfall
    // as a whole does not drift. The vertical part only adds to the fall.
    ps->velocityOverLifetime = {-0.35f, 0};
    ps->velocityOverLifetimeMax = {0.35f, -0.3f};
    ps->emissionRate = 40;
    ps->maxParticles = 1500;
    auto* sc = snow->addComponent<SnowController>();
    sc->SnowParticle = snow->getRef<ParticleSystem>();
    auto* splash = snow->addComponent<SnowParticleCollisionProcess>();
    splash->SnowGroundSplash = splashes(s, "SnowGroundSplash", snow, "splash_snow", 0.9f, 0.22f, Color::white());
    // Flakes landing on water use the rain's splash picture, smaller than the rain's own.
    splash->SnowWaterSplash =
        splashes(s, "SnowWaterSplash", snow, "splash_rain", 0.4f, 0.25f, Color::hex(0xe8f4ff, 0.9f));
}

// Gives a figure its "idle" and "shoot" animations. Names are compared whole, so "slingshot" does
// not match the numbered ones and takes the bob, as do "squirrel" and "soc_nho".
void idleOf(Animator& an, std::string_view figure) {
    // A little variety: some breathe, some bob, some sway.
    if (figure == "panda" || figure == "santa")
        Animator::addPulse(an, "idle", 1.035f, 2.2f);
    else if (figure == "slingshot2" || figure == "slingshot1")
        Animator::addWiggle(an, "idle", 3.5f, 2.4f);
    else
        Animator::addBob(an, "idle", 0.05f, 1.6f);
    // Added for every figure, whichever idle it got.
    Animator::addPulse(an, "shoot", 1.12f, 0.25f);
}

void buildFigures(Scene& s) {
    for (const Figure& f : kFigures) {
        GameObject* o = s.create(std::string(f.name));
        // All seven stand on one spot, so they overlap until a single one is left.
        o->transform().setLocalPosition(kFigurePos);
        // Not made through sprite(), which would put the figure on the "Background" layer with the
        // scenery.
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->sprite = std::string(f.picture);
        sr->sortingOrder = 4;
        auto* an = o->addComponent<Animator>();
        idleOf(*an, f.name);
        // Comes after idleOf, since the animations must exist before one can be played.
        an->playDefault();
    }
}

}  // namespace

std::string SceneryContent::pictureOf(std::string_view figure) {
    for (const Figure& f : kFigures)
        if (f.name == figure)
            return std::string(f.picture);
    // An unknown name gives an empty string, not an error.
    return {};
}

std::string SceneryContent::pictureOfChoice(int choice) {
    if (choice == 0)
        return "char_auto";
    // Every choice other than 0 is turned into a figure name by compa_controll; a name missing
    // from the table gives an empty picture.
    return pictureOf(compa_controll::figureFor(choice));
}

nlohmann::json SceneryContent::describe(const Scene& s) {
    // An object marked for destruction can still be found by name, so it is counted as gone
    // already.
    auto alive = [&s](const std::string& name) {
        GameObject* o = s.find(name);
        return o && !o->markedForDestroy();
    };
    // Every key starts as null, so the result has the same five keys whatever the scene holds.
    nlohmann::json j = {
        {"ground", nullptr}, {"sky", nullptr}, {"character", nullptr}, {"rain", nullptr}, {"snow", nullptr}};
    // If several grounds are still alive, the highest number is the one reported; the figures
    // below likewise report the last in table order.
    for (int g = 1; g <= 10; ++g)
        if (alive("ground" + std::to_string(g)))
            j["ground"] = "ground" + std::to_string(g);
    // Skies are told apart by scale and not by existence, because buildSkies hides them at scale
    // 0.
    for (const char* sky : {"day", "sunset", "night"})
        if (GameObject* o = s.find(sky); o && o->transform().localScale().x > 0)
            j["sky"] = sky;
    for (const Figure& f : kFigures)
        if (alive(std::string(f.name)))
            j["character"] = std::string(f.name);
    if (alive("rainmod"))
        if (auto* rc = s.findRequired(ObjectNames::rainmod)->getComponent<RainController>())
            j["rain"] = RainController::nameOf(rc->RainIntensity);
    if (alive("snowmod"))
        if (auto* sc = s.findRequired(ObjectNames::snowmod)->getComponent<SnowController>())
            j["snow"] = SnowController::nameOf(sc->RainIntensity);
    return j;
}

void SceneryContent::buildTitleFruit(Scene& s) {
    static const char* const kFruit[] = {"fruit_apple", "fruit_orange", "fruit_cherries", "fruit_pear",
                                         "fruit_strawberry"};
    GameObject* thrower = s.create("candyhome");
    auto* c = thrower->addComponent<candyhome>();
    for (const char* pic : kFruit) {
        const std::string path = std::string("Scene/") + pic;
        // Defined only when missing, so building the title scene again reuses the template. The
        // function kept there captures just a pointer to a string literal, which stays valid.
        if (!Templates::get(path))
            Templates::define(path, [pic](GameObject& root, Scene&) {
                root.transform().setLocalScale({1.3f, 1.3f, 1});
                auto* sr = root.addComponent<SpriteRenderer>();
                sr->sprite = pic;
                sr->setSortingLayerName("Background");
                sr->sortingOrder = 2;
                root.addComponent<Rigidbody2D>();
                // Weight enough that a throw carries a fruit to about the middle of the screen;
                // a trigger, so fruits pass through each other.
                auto* body = root.addComponent<CircleCollider2D>();
                body->setRadius(0.35f);
                body->setTrigger(true);
                body->setDensity(3.6f);
                root.addComponent<RotMy>()->speed = 140;
                root.addComponent<descan>();
            });
        // Looked up again, so that a template just defined and one from an earlier visit are added
        // the same way.
        c->traicay.push_back(Templates::get(path));
    }
}

void SceneryContent::buildGame(Scene& s) {
    buildSkies(s);
    buildGrounds(s);
    buildFigures(s);
    buildRain(s);
    buildSnow(s);
    // Created after the scenery, so the objects these components choose among are already there.
    GameObject* control = s.create("SceneryControl");
    control->addComponent<ground_control>();
    control->addComponent<compa_controll>();
    // Set before the component is added, so the table is in place from its first callback on.
    LevelWeather::table = WeatherTable::forLevel;
    auto* weather = control->addComponent<LevelWeather>();
    // Needs buildRain and buildSnow to have run, as both objects are looked up by name.
    weather->rain = s.findRequired(ObjectNames::rainmod)->ref();
    weather->snow = s.findRequired(ObjectNames::snowmod)->ref();
}

}  // namespace bs
