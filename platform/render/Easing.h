#pragma once
/// Named easing shapes for tweens: ease(type, t) maps progress t in [0, 1] to eased progress,
/// with ease(type, 0) == 0 and ease(type, 1) == 1 exactly (back and spring overshoot in between).
#include <optional>
#include <string_view>

namespace bs {

enum class EaseType {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeOutCubic,
    easeInOutSine,
    easeOutBack,
    easeOutBounce,
    spring,
};

/// Every ease type, in declaration order.
inline constexpr EaseType kAllEaseTypes[] = {
    EaseType::linear,        EaseType::easeInQuad,   EaseType::easeOutQuad,
    EaseType::easeInOutQuad, EaseType::easeOutCubic, EaseType::easeInOutSine,
    EaseType::easeOutBack,   EaseType::easeOutBounce, EaseType::spring,
};

/// The ease named like the enumerator ("linear", "easeOutQuad", ...; letter case ignored),
/// or nothing for an unknown name.
std::optional<EaseType> easeFromName(std::string_view name);
/// The enumerator's name, as easeFromName accepts it.
std::string_view easeName(EaseType type);
/// Eased progress; t is clamped to [0, 1] and NaN counts as 0.
float ease(EaseType type, float t);

}  // namespace bs
