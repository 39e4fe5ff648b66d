#pragma once
/// A time-to-value curve through keyframes, cubic Hermite between neighbouring keys. Before the
/// first key it gives the first value, after the last key it holds the last value; an empty
/// curve gives 0.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace bs {

/// One key: tangents are slopes (value per second) on the key's two sides.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are sorted by time; of keys at the same time the later one wins. Keys with a
    /// non-finite time or value are dropped and non-finite tangents flattened, with a warning.
    AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);

    /// Insert a key in time order (replacing a key at the same time) and give it and its
    /// neighbours smooth tangents: the slope between each key's neighbours, one-sided at the
    /// ends. Returns the key's index, or -1 (with a warning) for a non-finite time or value.
    int addKey(float time, float value);

    float evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    /// Time from the first key to the last (0 with fewer than two keys).
    float length() const;

private:
    void smoothTangent(size_t index);

    std::vector<Keyframe> m_keys;
};

}  // namespace bs
