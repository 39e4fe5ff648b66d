#include "scenery/Bug.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweener.h"

namespace bs {

const char* Bug::spriteFor(int c) {
    switch (c) {
        case 1: return "bug_1";
        case 2: return "bug_2";
        default: return "bug_0";
    }
}

void Bug::start() {
    // Walk to the first free slot of "Spiders" and settle there.
    GameObject* spiders = Scene::current().find("Spiders");
    if (!spiders) return;
    for (Transform* slot : spiders->transform().children()) {
        if (slot->childCount() > 0) continue;
        transform().setParent(slot, true);
        Tweener::moveTo(&gameObject(), slot->position(), 1.2f, EaseType::easeInOutSine);
        return;
    }
}

void Bug::ChangeColor(int c) {
    color = c;
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->sprite = spriteFor(c);
}

void Bug::MoveOut() {
    if (m_leaving) return;
    m_leaving = true;
    // Leave the slot at once so that a new bug can take it, then walk off screen.
    Vector3 p = transform().position();
    transform().setParent(nullptr, true);
    float side = p.x < 0 ? -10.0f : 10.0f;
    Tweener::moveTo(&gameObject(), {side, p.y, p.z}, 1.0f, EaseType::easeInQuad);
    Scene::current().destroy(&gameObject(), 1.1f);
}

}  // namespace bs
