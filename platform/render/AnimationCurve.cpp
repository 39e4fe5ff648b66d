/*
 * Builds and samples a curve of cubic Hermite segments. The constructor and addKey both leave
 * m_keys in rising time order, and evaluate relies on that order for its binary search and for
 * dividing by the time between two keys. Keys given to the constructor keep their own finite
 * tangents, whereas addKey works out tangents for the new key and the keys beside it through
 * smoothTangent.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace bs {

namespace {

// Keys closer than this count as the same time: a segment that short would make the Hermite
// step divide by almost nothing.
constexpr float kSameTime = 1e-6f;

bool sameTime(float a, float b) { return std::fabs(a - b) <= kSameTime; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    size_t dropped = 0, flattened = 0;
    for (Keyframe& k : keys) {
        if (!std::isfinite(k.time) || !std::isfinite(k.value)) {
            ++dropped;
            continue;
        }
        if (!std::isfinite(k.inTangent) || !std::isfinite(k.outTangent)) {
            ++flattened;
            if (!std::isfinite(k.inTangent)) k.inTangent = 0;
            if (!std::isfinite(k.outTangent)) k.outTangent = 0;
        }
        m_keys.push_back(k);
    }
    if (dropped > 0)
        Log::warning("AnimationCurve: dropped " + std::to_string(dropped) + " key(s) with a non-finite time or value");
    if (flattened > 0)
        Log::warning("AnimationCurve: flattened " + std::to_string(flattened) + " key(s) with a non-finite tangent");

    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Walk backwards so that of a run of equal times the one given last survives.
    std::vector<Keyframe> unique;
    unique.reserve(m_keys.size());
    for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it) {
        // The test is against the last key kept, not the last one visited. With times 0, 0.8e-6
        // and 1.6e-6 the last survives, the middle one is dropped and the first stays, being
        // 1.6e-6 away.
        if (!unique.empty() && sameTime(unique.back().time, it->time)) continue;
        unique.push_back(*it);
    }
    std::reverse(unique.begin(), unique.end());
    if (unique.size() != m_keys.size())
        Log::warning("AnimationCurve: " + std::to_string(m_keys.size() - unique.size()) +
                     " key(s) shared a time with a later key and were replaced");
    m_keys = std::move(unique);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    AnimationCurve curve;
    curve.addKey(t0, v0);
    // Only this second call sees two keys, so it sets both tangents to the slope between them,
    // which makes the cubic a straight line. If t1 equals t0 it replaces the first key and the
    // curve is the constant v1.
    curve.addKey(t1, v1);
    return curve;
}

int AnimationCurve::addKey(float time, float value) {
    if (!std::isfinite(time) || !std::isfinite(value)) {
        Log::warning("AnimationCurve: ignored a key with a non-finite time or value");
        return -1;
    }
    // A key within kSameTime of the new time does not count as before it, so the search stops on
    // that key and it can be replaced.
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t && !sameTime(k.time, t); });
    size_t index = static_cast<size_t>(it - m_keys.begin());
    if (it != m_keys.end() && sameTime(it->time, time)) {
        it->time = time;
        it->value = value;
    } else {
        m_keys.insert(it, Keyframe{time, value, 0, 0});
    }
    // A key's slope depends on its neighbours, so a new or changed value makes the tangents on
    // both sides stale too.
    if (index > 0) smoothTangent(index - 1);
    smoothTangent(index);
    if (index + 1 < m_keys.size()) smoothTangent(index + 1);
    return static_cast<int>(index);
}

void AnimationCurve::smoothTangent(size_t index) {
    if (m_keys.size() < 2) {
        m_keys[index].inTangent = m_keys[index].outTangent = 0;
        return;
    }
    // At an end the key stands in for its missing neighbour. For keys (0, 0), (1, 2), (3, 4) the
    // middle slope is 4 / 3 and the first is 2.
    const Keyframe& before = m_keys[index > 0 ? index - 1 : index];
    const Keyframe& after = m_keys[index + 1 < m_keys.size() ? index + 1 : index];
    float slope = (after.value - before.value) / (after.time - before.time);
    m_keys[index].inTangent = m_keys[index].outTangent = slope;
}

float AnimationCurve::evaluate(float t) const {
    if (m_keys.empty()) return 0.0f;
    if (!(t > m_keys.front().time)) return m_keys.front().value;  // also NaN
    if (t >= m_keys.back().time) return m_keys.back().value;

    // The two range checks above guarantee a key on each side of t, so next is neither begin nor
    // end.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per second, so span scales them to the segment. For linear(0, 0, 2, 10) at t =
    // 0.5, s is 0.25 and the sum is 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::length() const {
    return m_keys.size() < 2 ? 0.0f : m_keys.back().time - m_keys.front().time;
}

}  // namespace bs
