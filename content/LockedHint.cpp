/*
 * Runs one timed hint: show() fills in the note, remembers the node's resting x and restarts the
 * clock, then update() swings the node about that x and finally hides the note. settle() ends a
 * shake by restoring x and forgetting the node.
 */
#include "content/LockedHint.h"

#include <cmath>

#include "flow/SoundBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
constexpr float kShakeWidth = 0.12f;  // world units to either side
constexpr float kShakesPerSecond = 9;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void LockedHint::show(GameObject* node, int level) {
    // Must run before m_nodeX is taken, or a second press mid-shake would store a displaced x as
    // the resting place.
    settle();
    if (node) {
        m_node = node->ref();
        m_nodeX = node->transform().localPosition().x;
    }
    m_age = 0;
    if (UIText* t = title.get())
        t->text = fill(tr("Level %d is locked"), level);
    if (UIText* t = detail.get())
        t->text = level > 1 ? fill(tr("Finish level %d to open it"), level - 1) : "";
    if (SoundBase* sb = SoundBase::Instance.get())
        SoundBase::play(sb->hit);
    gameObject().setActive(true);
}

void LockedHint::update() {
    m_age += Time::deltaTime();
    if (GameObject* n = m_node.get()) {
        if (m_age >= kShakeSeconds) {
            settle();
        } else {
            // Falls from 1 to 0, so at 0.2 s the swing is at most 0.06 units.
            const float fade = 1 - m_age / kShakeSeconds;
            Vector3 p = n->transform().localPosition();
            p.x = m_nodeX + kShakeWidth * fade * std::sin(m_age * kShakesPerSecond * kTwoPi);
            n->transform().setLocalPosition(p);
        }
    }
    if (m_age >= kShowSeconds)
        gameObject().setActive(false);
}

void LockedHint::onDisable() { settle(); }

void LockedHint::settle() {
    if (GameObject* n = m_node.get()) {
        Vector3 p = n->transform().localPosition();
        p.x = m_nodeX;
        n->transform().setLocalPosition(p);
    }
    // Later calls do nothing until show() sets a node again.
    m_node.reset();
}

void LockedHint::remapRefs(RefRemapper& r) {
    r(title);
    r(detail);
    r(m_node);
}

}  // namespace bs
