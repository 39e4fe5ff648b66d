/*
 * Sends a pickup across the screen and reacts when a flying ball takes it. `awake` draws a side,
 * places the object there and sets the target that `update` steers towards each frame. Leaving the
 * band and being taken both destroy the object, and both check the destroy mark first, so a pickup
 * is not taken twice or after it has left.
 */
#include "scenery/bonus.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/SoundParticle.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

void bonus::awake() {
    flyUp();
    timed = Time::time();
    Log::debug(gameObject().name() + " at " + std::to_string(timed) + " s");
    Vector3 p = transform().position();
    if (gameObject().name().find("bonus_score") != std::string::npos)
        p = {p.x, static_cast<float>(Random::range(-2, 4)), -10};
    revertButterFly = Random::range(0, 1);
    float zs = transform().localScale().z;
    if (revertButterFly == 1) {
        transform().setPosition({3, p.y, -10});
        // The target is x = -5, beyond the -4 bound, so the drift crosses the bound and ends the
        // pickup.
        target = {3 - 8.0f, p.y, zs};
    } else {
        std::vector<SpriteRenderer*> pics;
        gameObject().getComponentsInChildren<SpriteRenderer>(pics, true);
        for (SpriteRenderer* sr : pics)
            sr->flipX = !sr->flipX;
        transform().setPosition({-3, p.y, -10});
        target = {-3 + 8.0f, p.y, zs};
    }
}

Routine bonus::flyUp() { co_await wait(0.2); }

void bonus::update() {
    // The factor grows by 0.02 a second and blends from the current position, not the starting
    // one, so the steps build on each other: 5 s in, a frame covers 0.1 of the distance left.
    float k = std::clamp((Time::time() - timed) * 0.02f, 0.0f, 1.0f);
    transform().setPosition(Vector3::lerp(transform().position(), target, k));
    float x = transform().position().x;
    if ((x < -4 || x > 4) && !gameObject().markedForDestroy())
        Scene::current().destroy(&gameObject());
}

void bonus::onTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.name().rfind("ball", 0) != 0 || gameObject().markedForDestroy())
        return;
    auto* b = o.getComponent<ball>();
    if (!b || !b->setTarget)
        return;
    // The flag test keeps a further liana pickup from calling the switch again while the boost is
    // on.
    if (gameObject().name().find("bonus_liana") != std::string::npos && !mainscript::ElectricBoost)
        if (auto* ms = mainscript::Instance.get())
            ms->SwitchLianaBoost();
    // The pickup's content decides how taking it sounds.
    if (auto* sp = gameObject().getComponent<SoundParticle>())
        sp->Hit();
    Scene::current().destroy(&gameObject());
}

}  // namespace bs
