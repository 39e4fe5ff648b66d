/*
 * Flies a butterfly across the screen and removes it at the edge or on a ball's touch. `start`
 * places it on the side given by `revertButterFly`, which must therefore be set earlier, and
 * begins the flight through `bounceTo`. The coroutine does the moving, while `update` just watches
 * the bounds.
 */
#include "scenery/butterfly.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/SoundParticle.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

void butterfly::start() {
    if (Camera* cam = Camera::main())
        if (auto* ms = cam->gameObject().getComponent<mainscript>()) {
            // Copies taken once: later changes to the field controller's flags do not reach this
            // butterfly.
            isPaused = ms->isPaused;
            arcadeMode = ms->arcadeMode;
        }
    float r = static_cast<float>(Random::range(-2, 4));
    if (revertButterFly == 1) {
        transform().setPosition({3, r, -20});
        // The target x = -15 lies far outside the band, so the butterfly leaves at full speed: 18
        // units/s passes -4 after about 0.4 s, the 5.4 units/s of arcade mode after about 1.3 s.
        flyTo({3 - 18.0f, r});
    } else {
        std::vector<SpriteRenderer*> pics;
        gameObject().getComponentsInChildren<SpriteRenderer>(pics, true);
        for (SpriteRenderer* sr : pics)
            sr->flipX = !sr->flipX;
        transform().setPosition({-3, r, -20});
        flyTo({-3 + 18.0f, r});
    }
}

void butterfly::bounceTo(Vector3 v) {
    tempPosition = transform().position();
    // Keeping the object's own z makes the arrival distance depend on x and y alone.
    targetPrepare = {v.x, v.y, tempPosition.z};
    startTime = Time::time();
    bonceCoroutine();
}

Routine butterfly::bonceCoroutine() {
    const float speed = arcadeMode ? 0.3f : 1.0f;
    for (;;) {
        if (Vector3::distance(transform().position(), targetPrepare) <= 1 || isPaused)
            co_return;
        float k = std::clamp((Time::time() - startTime) * speed, 0.0f, 1.0f);
        // Blending from the fixed start by elapsed time gives a steady speed, whatever the length
        // of the waits.
        transform().setPosition(Vector3::lerp(tempPosition, targetPrepare, k));
        co_await wait(0.02);
    }
}

void butterfly::update() {
    float x = transform().position().x;
    if ((x < -4 || x > 4) && !gameObject().markedForDestroy())
        Scene::current().destroy(&gameObject());
}

void butterfly::onTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.name().rfind("ball", 0) != 0)
        return;
    auto* b = o.getComponent<ball>();
    if (!b || !b->setTarget)
        return;
    if (auto* sp = gameObject().getComponent<SoundParticle>())
        sp->Stop();
    Scene::current().destroy(&gameObject());
}

}  // namespace bs
