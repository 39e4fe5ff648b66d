#include "scenery/SmoothMove.h"

#include "flow/GamePlay.h"
#include "platform/render/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "shot/mainscript.h"

namespace bs {

namespace {
void countTarget() {
    if (mainscript* ms = mainscript::Instance.get()) ms->TargetCounter1(ms->TargetCounter1() + 1);
}
}  // namespace

void SmoothMove::start() {
    // The holder joins the field so that a target that does not fly scrolls with it.
    Scene* s = gameObject().scene();
    if (Transform* holder = transform().parent(); holder && s)
        if (GameObject* meshes = s->find("-Meshes")) holder->setParent(&meshes->transform(), true);
    if (GamePlay::GameStatus() == GameState::Playing)
        StartMove();
    else
        countTarget();
}

Routine SmoothMove::StartMove() {
    if (SpriteRenderer* sr = getComponent<SpriteRenderer>()) sr->setSortingLayerName("UI layer");
    countTarget();
    const Vector3 p = transform().position();
    const AnimationCurve curveX = AnimationCurve::linear(0, p.x, 0.5f, targetPos.x);
    AnimationCurve curveY = AnimationCurve::linear(0, p.y, 0.5f, targetPos.y);
    // A dip first, then the rise to the counter.
    curveY.addKey(0.2f, p.y - 4);
    const float startTime = Time::time();
    const float speed = Random::rangeF(0.4f, 0.6f);
    float distCovered = 0;
    for (;;) {
        co_await endOfFrame();
        if (distCovered >= 1) {
            gameObject().scene()->destroy(&gameObject());
            co_return;
        }
        distCovered = (Time::time() - startTime) * speed;
        transform().setPosition({curveX.evaluate(distCovered), curveY.evaluate(distCovered), 0});
    }
}

}  // namespace bs
