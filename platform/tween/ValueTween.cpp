#include "platform/tween/ValueTween.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace bs {

namespace {

// tweeny measures a tween in whole ticks (at most 65535 for one stretch) and rounds positions
// down to a tick. The real time is kept here in seconds and tweeny is only asked for the value
// at a progress, so the tween always spans this many ticks: its rounding stays far below
// anything visible, and the end value is set exactly rather than taken from tweeny.
constexpr uint16_t kTicks = 60000;

// Frame times are floats that rarely add up to a duration exactly (three steps of 0.1 fall a
// hair short of 0.3); a tween that short of its end by rounding alone finishes on that step
// rather than one frame late.
constexpr double kFinishSlack = 1e-6;

}  // namespace

ValueTween::ValueTween(Vector3 from, Vector3 to, float seconds, EaseType ease)
    : m_tween(tweeny::from(from.x, from.y, from.z)
                  .to(to.x, to.y, to.z)
                  .during(kTicks)
                  .via([ease](float p, float a, float b) { return a + (b - a) * bs::ease(ease, p); })),
      m_to(to),
      m_seconds(seconds),
      m_value(from) {
    if (!std::isfinite(seconds)) {
        Log::warning("ValueTween: duration " + std::to_string(seconds) + " is not a finite time; jumping to the end value");
        m_seconds = 0;
    }
    if (!(m_seconds > 0.0f)) {
        m_progress = 1.0f;
        m_value = to;
    }
}

Vector3 ValueTween::step(float dt) {
    if (done()) return m_value;
    if (dt > 0.0f) m_elapsed += dt;  // skips negative and NaN steps
    double progress = m_elapsed / m_seconds;
    if (progress >= 1.0 - kFinishSlack) {
        m_progress = 1.0f;
        m_value = m_to;
        return m_value;
    }
    m_progress = static_cast<float>(progress);
    const auto& v = m_tween.seek(m_progress, true);
    m_value = {std::get<0>(v), std::get<1>(v), std::get<2>(v)};
    return m_value;
}

}  // namespace bs
