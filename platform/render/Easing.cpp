#include "platform/render/Easing.h"

#include <cmath>
#include <cstdint>  // tweeny uses the fixed-width types without including them

#include <tweeny/tweeny.h>

#include "platform/core/Math.h"

namespace bs {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Damped sine that overshoots the end a few times before settling; tweeny has no such shape.
float springEase(float t) {
    float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t);
    return s * (1.0f + 1.2f * (1.0f - t));
}

}  // namespace

std::optional<EaseType> easeFromName(std::string_view name) {
    for (EaseType type : kAllEaseTypes) {
        if (sameName(name, easeName(type))) return type;
    }
    return std::nullopt;
}

std::string_view easeName(EaseType type) {
    switch (type) {
        case EaseType::linear: return "linear";
        case EaseType::easeInQuad: return "easeInQuad";
        case EaseType::easeOutQuad: return "easeOutQuad";
        case EaseType::easeInOutQuad: return "easeInOutQuad";
        case EaseType::easeOutCubic: return "easeOutCubic";
        case EaseType::easeInOutSine: return "easeInOutSine";
        case EaseType::easeOutBack: return "easeOutBack";
        case EaseType::easeOutBounce: return "easeOutBounce";
        case EaseType::spring: return "spring";
    }
    return "linear";
}

float ease(EaseType type, float t) {
    // The end points are pinned so a finished tween lands exactly on its target; some of the
    // formulas (bounce) are only 1 up to rounding at t == 1.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (type) {
        case EaseType::linear: return t;
        case EaseType::easeInQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
        case EaseType::easeOutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
        case EaseType::easeInOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case EaseType::easeOutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
        case EaseType::easeInOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case EaseType::easeOutBack: return E::backOut.run(t, 0.0f, 1.0f);
        case EaseType::easeOutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
        case EaseType::spring: return springEase(t);
    }
    return t;
}

}  // namespace bs
