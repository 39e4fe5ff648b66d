#pragma once
/// Moves a Vector3 from a start to an end over a time in seconds along an easing. The end value
/// is reached exactly on the step that uses up the time; a time of 0 or less is done at once
/// with the end value (so is a NaN or infinite time, with a warning).
#include <cstdint>  // tweeny uses the fixed-width types without including them

#include <tweeny/tweeny.h>

#include "platform/render/Easing.h"
#include "platform/core/Math.h"

namespace bs {

class ValueTween {
public:
    ValueTween(Vector3 from, Vector3 to, float seconds, EaseType ease);

    /// Advance by dt seconds (negative or NaN counts as 0) and return the new value.
    Vector3 step(float dt);
    Vector3 value() const { return m_value; }
    bool done() const { return m_progress >= 1.0f; }
    /// Elapsed share of the time, 0 to 1 (not eased).
    float progress() const { return m_progress; }

private:
    tweeny::tween<float, float, float> m_tween;
    Vector3 m_to;
    float m_seconds;
    double m_elapsed = 0;
    float m_progress = 0;
    Vector3 m_value;
};

}  // namespace bs
