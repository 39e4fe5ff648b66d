/*
 * Plays clips on a game object by calling the current clip's function with a progress from 0 to 1.
 * play(), playDefault() and setTrigger() go through begin(), which resets the clock and applies
 * progress 0; update() then advances the clock, wraps a loop, or hands over to finish(), which
 * resumes an interrupted loop or goes idle. The offset setters remember what they last applied, so
 * that stop() can take it out again. A clip's function may start another clip, so begin() sets the
 * state before calling it and finish() checks it afterwards.
 */
#include "platform/tween/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
const std::string kNone;
// Keeps the factor above zero, because setScaleFactor() divides by the previous one.
constexpr float kMinFactor = 0.01f;
float wave(float t) { return std::sin(2 * kPi * t); }
// A zero, negative, NaN or infinite length becomes a thousandth of a second, so update() never
// divides by zero.
float safeLength(float s) { return std::isfinite(s) && s > 1e-3f ? s : 1e-3f; }
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void Animator::addClip(const std::string& name, Apply apply, float length, bool loop) {
    Clip c{name, std::move(apply), safeLength(length), loop};
    int i = indexOf(name);
    // Replacing in place keeps the indices steady, so m_current and m_resume still point at the
    // same names.
    if (i >= 0)
        m_clips[static_cast<size_t>(i)] = std::move(c);
    else
        m_clips.push_back(std::move(c));
}

bool Animator::hasClip(const std::string& name) const { return indexOf(name) >= 0; }

int Animator::indexOf(const std::string& name) const {
    for (size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::play(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        Log::warning("Animator on " + (attached() ? gameObject().name() : std::string("?")) + ": no clip \"" + name + "\"");
        return;
    }
    begin(i, false);
}

void Animator::setTrigger(const std::string& name) {
    int i = indexOf(name);
    if (i >= 0) begin(i, true);
}

void Animator::playDefault() {
    if (!m_clips.empty()) begin(0, false);
}

void Animator::stop() {
    m_current = -1;
    setUpdating(false);
    m_resume = -1;
    m_triggered = false;
    setPositionOffset({});
    setAngleOffset(0);
    setScaleFactor(1);
    // The picture offset is written outright, not as a difference, so it is zeroed only when a
    // picture clip has set it.
    if (m_pictureMoved && attached())
        if (auto* s = gameObject().getComponent<SpriteRenderer>()) s->offset = {};
    m_pictureMoved = false;
}

const std::string& Animator::currentClip() const {
    return m_current >= 0 ? m_clips[static_cast<size_t>(m_current)].name : kNone;
}

void Animator::setPositionOffset(Vector3 offset) {
    if (!attached() || !std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) return;
    if (offset == m_offset) return;
    Transform& t = transform();
    // Only the difference is applied: going from an offset of 5 to 7 moves the object by 2,
    // wherever game code has put it meanwhile.
    t.setLocalPosition(t.localPosition() - m_offset + offset);
    m_offset = offset;
}

void Animator::setAngleOffset(float degrees) {
    if (!attached() || !std::isfinite(degrees) || degrees == m_angle) return;
    Transform& t = transform();
    t.setLocalRotation(t.localRotation() * Quaternion::euler(degrees - m_angle));
    m_angle = degrees;
}

void Animator::setScaleFactor(float factor) {
    factor = std::max(kMinFactor, finiteOr(factor, 1));
    if (!attached() || factor == m_factor) return;
    Transform& t = transform();
    // The old factor is divided out: going from 1.2 to 1.5 multiplies the scale by 1.25.
    t.setLocalScale(t.localScale() * (factor / m_factor));
    m_factor = factor;
}

void Animator::begin(int index, bool triggered) {
    // Read before m_current and m_triggered are overwritten below. A clip running as a trigger is
    // no loop to return to, even if it was added as looping.
    const bool wasLooping = m_current >= 0 && !m_triggered && m_clips[static_cast<size_t>(m_current)].loop;
    // A trigger over a trigger keeps the loop that the first one interrupted.
    if (triggered)
        m_resume = wasLooping ? m_current : m_resume;
    else
        m_resume = -1;
    m_current = index;
    setUpdating(true);
    m_triggered = triggered;
    m_time = 0;
    applyAt(0);
}

void Animator::applyAt(float t) {
    if (m_current < 0 || !attached()) return;
    // A copy: the clip may play another one and so change the list position it came from.
    Apply fn = m_clips[static_cast<size_t>(m_current)].apply;
    if (fn) fn(gameObject(), t);
}

void Animator::start() {
    if (playDefaultOnStart && m_current < 0) playDefault();
    // Between clips an animator has nothing to do each frame.
    setUpdating(m_current >= 0);
}

void Animator::finish() {
    int playing = m_current;
    applyAt(1);
    if (m_current != playing) return;  // the clip's last frame started another one
    // Copied before the reset below clears it; the resumed loop restarts from progress 0, not from
    // where it was interrupted.
    int resume = m_resume;
    m_current = -1;
    setUpdating(false);
    m_resume = -1;
    m_triggered = false;
    if (resume >= 0) begin(resume, false);
}

void Animator::update() {
    if (m_current < 0) return;
    const Clip& c = m_clips[static_cast<size_t>(m_current)];
    // A negative speed holds the clip still; a NaN or infinite one counts as 1.
    float rate = std::isfinite(speed) ? std::max(0.0f, speed) : 1.0f;
    m_time += Time::deltaTime() * rate;
    if (m_time < c.length) {
        applyAt(m_time / c.length);
    } else if (c.loop && !m_triggered) {
        // Keeps the overshoot so that the loop does not drift: with length 1, a time of 1.25 goes
        // on at 0.25.
        m_time = std::fmod(m_time, c.length);
        applyAt(m_time / c.length);
    } else {
        finish();
    }
}

void Animator::addPulse(Animator& a, const std::string& name, float scale, float period) {
    scale = finiteOr(scale, 1);
    a.addClip(name, [scale](GameObject& o, float t) {
        // For a scale of 1.2 the factor is 1 at t = 0, 1.1 at 0.25, 1.2 at 0.5 and 1 again at the
        // end, so passes join without a jump.
        if (auto* an = o.getComponent<Animator>()) an->setScaleFactor(1 + (scale - 1) * (0.5f - 0.5f * std::cos(2 * kPi * t)));
    }, period, true);
}

void Animator::addBob(Animator& a, const std::string& name, float height, float period) {
    height = finiteOr(height, 0);
    a.addClip(name, [height](GameObject& o, float t) {
        if (auto* an = o.getComponent<Animator>()) an->setPositionOffset({0, height * wave(t), 0});
    }, period, true);
}

void Animator::addPictureBob(Animator& a, const std::string& name, float height, float period) {
    height = finiteOr(height, 0);
    a.addClip(name, [height](GameObject& o, float t) {
        auto* s = o.getComponent<SpriteRenderer>();
        auto* an = o.getComponent<Animator>();
        if (!s || !an) return;
        s->offset = {0, height * wave(t)};
        an->m_pictureMoved = true;
    }, period, true);
}

void Animator::addWiggle(Animator& a, const std::string& name, float degrees, float period) {
    degrees = finiteOr(degrees, 0);
    a.addClip(name, [degrees](GameObject& o, float t) {
        if (auto* an = o.getComponent<Animator>()) an->setAngleOffset(degrees * wave(t));
    }, period, true);
}

void Animator::addFade(Animator& a, const std::string& name, float from, float to, float length) {
    a.addClip(name, [from, to](GameObject& o, float t) { setAlpha(o, lerpf(from, to, t)); }, length, false);
}

void Animator::setAlpha(GameObject& o, float alpha) {
    alpha = clamp01(finiteOr(alpha, 1));
    if (auto* s = o.getComponent<SpriteRenderer>()) s->color.a = alpha;
    if (auto* i = o.getComponent<UIImage>()) i->color.a = alpha;
    if (auto* x = o.getComponent<UIText>()) x->color.a = alpha;
}

}  // namespace bs
