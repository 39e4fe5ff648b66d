#include "content/SceneryContent.h"

#include <array>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Animator.h"
#include "scenery/compa_controll.h"
#include "scenery/ground_control.h"

namespace bs {

namespace {

// The skies cover the widest and tallest view of every phone shape.
constexpr Vector2 kSkyWorldSize{11.0f, 18.0f};
constexpr Vector2 kGroundWorldSize{11.0f, 3.0f};
constexpr float kGroundY = -6.1f;
constexpr Vector3 kFigurePos{-2.85f, -5.25f, 0};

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
        const ground_control::Sky& sky = ground_control::skyFor(roll);
        SpriteRenderer* sr = sprite(s, sky.name, pic, {0, 0, 10}, 0);
        // Drawn so that the scale the sky is shown at fills the view.
        sr->size = {kSkyWorldSize.x / sky.scale.x, kSkyWorldSize.y / sky.scale.y};
        sr->gameObject().transform().setLocalScale({0, 0, 0});
    }
}

void buildGrounds(Scene& s) {
    for (int g = 1; g <= 10; ++g) {
        SpriteRenderer* sr =
            sprite(s, "ground" + std::to_string(g), "ground_" + std::to_string(g), {0, kGroundY, 5}, 1);
        sr->size = kGroundWorldSize;
        sr->gameObject().setTag("thaymau");
    }
}

void idleOf(Animator& an, std::string_view figure) {
    // A little variety: some breathe, some bob, some sway.
    if (figure == "panda" || figure == "santa")
        Animator::addPulse(an, "idle", 1.035f, 2.2f);
    else if (figure == "slingshot2" || figure == "slingshot1")
        Animator::addWiggle(an, "idle", 3.5f, 2.4f);
    else
        Animator::addBob(an, "idle", 0.05f, 1.6f);
    Animator::addPulse(an, "shoot", 1.12f, 0.25f);
}

void buildFigures(Scene& s) {
    for (const Figure& f : kFigures) {
        GameObject* o = s.create(std::string(f.name));
        o->transform().setLocalPosition(kFigurePos);
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->sprite = std::string(f.picture);
        sr->sortingOrder = 4;
        auto* an = o->addComponent<Animator>();
        idleOf(*an, f.name);
        an->playDefault();
    }
}

}  // namespace

std::string SceneryContent::pictureOf(std::string_view figure) {
    for (const Figure& f : kFigures)
        if (f.name == figure)
            return std::string(f.picture);
    return {};
}

std::string SceneryContent::pictureOfChoice(int choice) {
    if (choice == 0)
        return "char_auto";
    return pictureOf(compa_controll::figureFor(choice));
}

nlohmann::json SceneryContent::describe(const Scene& s) {
    auto alive = [&s](const std::string& name) {
        GameObject* o = s.find(name);
        return o && !o->markedForDestroy();
    };
    nlohmann::json j = {{"ground", nullptr}, {"sky", nullptr}, {"character", nullptr}};
    for (int g = 1; g <= 10; ++g)
        if (alive("ground" + std::to_string(g)))
            j["ground"] = "ground" + std::to_string(g);
    for (const char* sky : {"day", "sunset", "night"})
        if (GameObject* o = s.find(sky); o && o->transform().localScale().x > 0)
            j["sky"] = sky;
    for (const Figure& f : kFigures)
        if (alive(std::string(f.name)))
            j["character"] = std::string(f.name);
    return j;
}

void SceneryContent::buildGame(Scene& s) {
    buildSkies(s);
    buildGrounds(s);
    buildFigures(s);
    GameObject* control = s.create("SceneryControl");
    control->addComponent<ground_control>();
    control->addComponent<compa_controll>();
}

}  // namespace bs
