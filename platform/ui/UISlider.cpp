/*
 * Computes the filled share of a bar; NaN or infinite inputs give 0.
 */
#include "platform/ui/UISlider.h"

#include <cmath>

namespace bs {

float UISlider::normalized() const {
    if (!(maxValue > 0) || !std::isfinite(maxValue) || !std::isfinite(value)) return 0;
    return clamp01(value / maxValue);
}

}  // namespace bs
