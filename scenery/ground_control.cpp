/*
 * Sets up a level's ground, sky and rain once, at start. The level number, the tagged objects and
 * the sky roll are stored in fields first, because randomsky and groundcontrol work from them. The
 * ground is settled before the rain, since the ground decides whether rain is possible at all.
 */
#include "scenery/ground_control.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

namespace {
Scene* sceneOf(const Component& c) { return c.gameObject().scene(); }

void removeNamed(Scene& s, const std::string& name) {
    if (GameObject* o = s.find(name))
        s.destroy(o);
}
}  // namespace

// The skies are statics, so the returned reference stays valid after the call. Rolls below 0 count
// as day, those above 9 as night.
const ground_control::Sky& ground_control::skyFor(int roll) {
    static const Sky day{"day", {6, 5, 1}, {235, 235, 235, 255}};
    static const Sky sunset{"sunset", {5, 5, 1}, {214, 178, 178, 255}};
    static const Sky night{"night", {1, 1, 1}, {94, 94, 94, 255}};
    if (roll >= 8)
        return night;
    if (roll >= 6)
        return sunset;
    return day;
}

int ground_control::groundFor(int level) {
    // Negative numbers never reach here from the store's range checks; keep them in range anyway.
    int m = ((level % 200) + 200) % 200;
    // Twenty levels share a ground: level 19 keeps 1, level 45 keeps 45 / 20 + 1 = 3, level 199
    // keeps 10 and level 200 starts again at 1.
    return m / 20 + 1;
}

void ground_control::start() {
    Scene* s = sceneOf(*this);
    if (!s)
        return;
    j = PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
    thaymaus.clear();
    for (GameObject* o : s->findGameObjectsWithTag("thaymau"))
        thaymaus.push_back(o->ref());
    i = Random::range(0, 9);
    // Scenes of another name keep their sky and tints but still get their ground and rain chosen.
    if (s->name() == "game")
        randomsky();
    groundcontrol();
}

void ground_control::groundcontrol() {
    Scene* s = sceneOf(*this);
    if (!s)
        return;
    const int keep = groundFor(j);
    for (int g = 1; g <= 10; ++g)
        if (g != keep)
            removeNamed(*s, "ground" + std::to_string(g));
    if (groundAllowsRain(keep))
        randomrain();
    else
        removeNamed(*s, "rainmod");
}

void ground_control::randomsky() {
    Scene* s = sceneOf(*this);
    if (!s)
        return;
    const Sky& sky = skyFor(i);
    if (GameObject* o = s->find(sky.name))
        o->transform().setLocalScale(sky.scale);
    const Color tint(sky.tint[0] / 255.0f, sky.tint[1] / 255.0f, sky.tint[2] / 255.0f, sky.tint[3] / 255.0f);
    // Objects destroyed since start, or without a sprite renderer, are passed over.
    for (auto& ref : thaymaus)
        if (GameObject* o = ref.get())
            if (auto* sr = o->getComponent<SpriteRenderer>())
                sr->color = tint;
}

void ground_control::randomrain() {
    // This roll is separate from the sky's `i`, so rain can fall under each of the skies.
    if (Random::range(0, 9) <= 7)
        if (Scene* s = sceneOf(*this))
            removeNamed(*s, "rainmod");
}

}  // namespace bs
