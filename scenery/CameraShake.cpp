#include "scenery/CameraShake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace bs {

void CameraShake::shake(float seconds, float amplitude) {
    Camera* cam = Camera::main();
    if (!cam || seconds <= 0)
        return;
    auto* s = cam->gameObject().getComponent<CameraShake>();
    if (!s)
        s = cam->gameObject().addComponent<CameraShake>();
    // A weaker shake does not cut a stronger one short.
    if (s->m_age < s->m_seconds && s->offset().magnitude() > amplitude)
        return;
    s->m_seconds = seconds;
    s->m_amplitude = amplitude;
    s->m_age = 0;
}

Vector2 CameraShake::offset() const {
    if (m_age >= m_seconds || m_seconds <= 0)
        return {};
    const float left = 1 - m_age / m_seconds;
    // Two sines of unrelated speeds: a shake that does not read as a swing, and that draws
    // nothing from the game's random numbers.
    return Vector2{std::sin(m_age * 71.0f), std::cos(m_age * 53.0f)} * (m_amplitude * left * left);
}

void CameraShake::update() {
    m_age += Time::deltaTime();
    if (auto* cam = gameObject().getComponent<Camera>())
        cam->drawOffset = offset();
}

}  // namespace bs
