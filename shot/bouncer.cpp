/*
 * Slides a ball with linear tweens and records where each slide starts and ends. A slide into the
 * catapult finishes in newBall(), which sets the flag a launch requires; dropDown() picks a lower
 * cell and leaves the move to bounceTo(), which depends on the game state.
 */
#include "shot/bouncer.h"

#include "field/Grid.h"
#include "field/Layer.h"
#include "field/PlayState.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweener.h"
#include "shot/ball.h"

namespace bs {

void bouncer::awake() { targetPrepare = transform().position(); }

void bouncer::bounceToCatapult(Vector3 v) {
    tempPosition = transform().position();
    targetPrepare = v;
    startBounce = true;
    startTime = Time::time();
    Ref<bouncer> self = gameObject().getRef<bouncer>();
    // The callback goes through the Ref, so a ball destroyed during the slide is skipped.
    Tweener::moveTo(&gameObject(), v, 0.3f, EaseType::linear, [self] {
        if (auto* b = self.get()) b->newBall();
    });
    Grid::waitForAnim = false;
}

void bouncer::newBall() {
    if (auto* b = gameObject().getComponent<ball>()) b->newBall = true;
    Grid::waitForAnim = false;
}

void bouncer::bounceTo(Vector3 v) {
    tempPosition = transform().position();
    targetPrepare = v;
    startBounce = true;
    startTime = Time::time();
    GameState st = PlayState::get();
    // In any state but these two the target is recorded, yet no tween starts.
    if (st == GameState::Playing)
        Tweener::moveTo(&gameObject(), v, 0.3f, EaseType::linear);
    else if (st == GameState::Win)
        Tweener::moveTo(&gameObject(), v, 0.00001f, EaseType::linear);
}

void bouncer::dropDown() {
    Vector3 me = transform().position();
    for (Collider2D* c : Physics2D::overlapCircleAll(me.xy(), 0.5f, layerBit(Layer::Mesh))) {
        GameObject& cell = c->gameObject();
        Vector3 cp = cell.transform().position();
        // From y 2.0, a cell at 1.95 is skipped as not low enough; one at 1.5 passes if within
        // 0.9.
        if (Vector3::distance({me.x - offset, me.y, me.z}, cp) > 0.9f || !(cp.y + 0.1f < me.y)) continue;
        Grid* g = cell.getComponent<Grid>();
        float off = g ? g->offset : 0.0f;
        // A positive cell offset shifts x from the ball's own position, not the cell's; z is kept.
        bounceTo(off <= 0 ? Vector3{cp.x, cp.y, me.z} : Vector3{me.x + off, cp.y, me.z});
        return;
    }
}

void bouncer::checkNextNearestColor(std::vector<Ref<GameObject>>& b, int counter) {
    ball::neighbourStep(gameObject(), b, counter, false);
}

bool bouncer::findInArray(const std::vector<Ref<GameObject>>& b, const GameObject* destObj) {
    return ball::findInArray(b, destObj);
}

}  // namespace bs
