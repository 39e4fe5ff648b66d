/*
 * Runs a panel's opening as a timer: enabling restarts it, each update scales the frame, and a
 * negative time means idle.
 */
#include "content/PanelIntro.h"

#include <algorithm>

#include "field/ObjectNames.h"
#include "flow/AnimationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Easing.h"

namespace bs {

namespace {
void scaleFrame(Transform& panel, float k) {
    if (Transform* f = panel.find(ObjectNames::Image))
        f->setLocalScale({k, k, 1});
}
}  // namespace

void PanelIntro::onEnable() {
    m_t = 0;
    scaleFrame(transform(), 0.85f);
}

void PanelIntro::update() {
    if (m_t < 0)
        return;
    m_t += Time::deltaTime();
    const float p = std::clamp(m_t / length, 0.0f, 1.0f);
    // easeOutBack passes 1 before it settles, so the frame briefly exceeds full size; at p = 1 it
    // ends on 0.85 + 0.15 = 1.
    scaleFrame(transform(), 0.85f + 0.15f * ease(EaseType::easeOutBack, p));
    if (p < 1)
        return;
    // Idle before the call, so an opening restarted from within OnFinished is not cancelled.
    m_t = -1;
    if (auto* am = getComponent<AnimationManager>())
        am->OnFinished();
}

}  // namespace bs
