/*
 * Moves a collected target from where it was made to the counter on the display. What happens at
 * start depends on the game state: in play the flight begins at once, otherwise the target is
 * counted and rests until a frame finds the level won. Two flags keep this in order, one so that a
 * target counts once on either path, the other so that the frame update does not launch a flight
 * already begun. The flight itself is a routine that moves the object frame by frame and finally
 * destroys it.
 */
#include "scenery/SmoothMove.h"

#include <string_view>

#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "platform/render/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "shot/mainscript.h"

namespace bs {

namespace {
void countTarget() {
    if (mainscript* ms = mainscript::Instance.get()) ms->TargetCounter1(ms->TargetCounter1() + 1);
}
}  // namespace

namespace {
// Searches depth first, so the first match in child order wins at whatever depth it lies.
GameObject* findBelow(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* g = findBelow(*c, name)) return g;
    }
    return nullptr;
}
}  // namespace

Vector3 SmoothMove::counterPosition(Vector3 fallback) {
    // The display is laid out for the screen, so the counter moves with the screen's shape.
    Scene* s = Scene::currentOrNull();
    GameObject* canvas = s ? s->find(ObjectNames::Canvas) : nullptr;
    GameObject* icon = canvas ? findBelow(canvas->transform(), ObjectNames::TargetIcon) : nullptr;
    Camera* cam = Camera::main();
    // A hidden icon counts as none, and the caller's own position is used.
    if (!icon || !cam || !icon->activeInHierarchy()) return fallback;
    Vector3 w = cam->screenToWorldPoint(UIRect::of(*icon).screenRect().center());
    return {w.x, w.y, 0};
}

void SmoothMove::start() {
    // The holder joins the field so that a target that does not fly scrolls with it.
    Scene* s = gameObject().scene();
    if (Transform* holder = transform().parent(); holder && s)
        if (GameObject* meshes = s->findRequired(ObjectNames::MeshesHolder))
            holder->setParent(&meshes->transform(), true);
    if (GamePlay::GameStatus() == GameState::Playing) {
        StartMove();
    } else {
        countTarget();
        m_counted = true;
    }
}

void SmoothMove::update() {
    if (!m_flying && GamePlay::GameStatus() == GameState::Win) StartMove();
}

Routine SmoothMove::StartMove() {
    m_flying = true;
    if (SpriteRenderer* sr = getComponent<SpriteRenderer>()) sr->setSortingLayerName("UI layer");
    // A target that rested was counted at start and must not count again when it takes off.
    if (!m_counted) countTarget();
    m_counted = true;
    const Vector3 p = transform().position();
    // The goal is read once at take-off; the flight does not follow a counter that moves later.
    const Vector3 goal = counterPosition(targetPos);
    // The curves run over distCovered, not seconds, and their goal key lies at 0.5. At a speed of
    // 0.5 the target reaches the counter after 1 s and is removed after about 2 s.
    const AnimationCurve curveX = AnimationCurve::linear(0, p.x, 0.5f, goal.x);
    AnimationCurve curveY = AnimationCurve::linear(0, p.y, 0.5f, goal.y);
    // A dip first, then the rise to the counter.
    curveY.addKey(0.2f, p.y - 4);
    const float startTime = Time::time();
    const float speed = Random::rangeF(0.4f, 0.6f);
    float distCovered = 0;
    for (;;) {
        co_await endOfFrame();
        // Tested before the move, so the object goes one frame after its last position was set.
        if (distCovered >= 1) {
            gameObject().scene()->destroy(&gameObject());
            co_return;
        }
        distCovered = (Time::time() - startTime) * speed;
        transform().setPosition({curveX.evaluate(distCovered), curveY.evaluate(distCovered), 0});
    }
}

}  // namespace bs
