#pragma once
/// Shared tools of the sound families: tones with partials and glides, filtered noise, the
/// envelopes, and `finish`, which every effect ends in (mono, 16-bit, 44100 Hz). The clip
/// makers of each family are declared at the end; content/Sounds.cpp calls them in one fixed
/// order, which fixes the draws from the sound seed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace bs::sound {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kRadiansPerHz = kTwoPi / kRate;  // phase step a sample for 1 Hz

using Buffer = std::vector<float>;

inline int toSamples(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }
inline Buffer silence(float seconds) { return Buffer(static_cast<size_t>(toSamples(seconds)), 0.0f); }
inline float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
inline float smoothstep(float x) {
    x = clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
// Exponential: a sweep then moves evenly through the octaves, as the ear hears pitch.
inline float glide(float from, float to, float u) { return from * std::pow(to / from, clamp01(u)); }
// Smooth bump from 0 up to 1 and back to 0 over u in [0, 1], highest at `peakAt`.
inline float swell(float u, float peakAt) {
    if (u <= 0.0f || u >= 1.0f) return 0.0f;
    float x = u < peakAt ? u / peakAt : (1.0f - u) / (1.0f - peakAt);
    return std::sin(0.5f * kPi * x) * std::sin(0.5f * kPi * x);
}

// Smooth rise, exponential fall, and a fade to zero at `length`: the outline of every note
// here, so none starts or stops with a step.
inline float envelope(float t, float length, float attack, float decay, float release) {
    if (t < 0.0f || t >= length) return 0.0f;
    float e = t < attack ? smoothstep(t / attack) : std::exp(-(t - attack) / decay);
    float left = length - t;
    if (left < release) e *= smoothstep(left / release);
    return e;
}

// Table sine: exact to well under one 16-bit step, and much quicker than std::sin.
inline float tableSin(double phase) {
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return t;
    }();
    double x = phase * (kSize / kTwoPi);
    int i = std::clamp(static_cast<int>(x), 0, kSize - 1);
    float f = static_cast<float>(x - i);
    return table[static_cast<size_t>(i)] + f * (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]);
}

struct Partial {
    float ratio = 1.0f;
    float gain = 1.0f;
    float decayScale = 1.0f;  // upper partials of struck things die sooner
};

struct Tone {
    float start = 0.0f;
    float length = 0.2f;
    float hz0 = 440.0f;
    float hz1 = 0.0f;  // 0 keeps the pitch
    float gain = 1.0f;
    float attack = 0.005f;
    float decay = 1e6f;
    float release = 0.03f;
    std::vector<Partial> partials = {{1.0f, 1.0f, 1.0f}};
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // as a fraction of the frequency
};

inline void addTone(Buffer& out, const Tone& n) {
    const int first = toSamples(n.start), total = toSamples(n.length);
    const int count = std::min(total, static_cast<int>(out.size()) - first);
    if (count <= 0) return;
    const float hz1 = n.hz1 > 0.0f ? n.hz1 : n.hz0;
    const int attackEnd = toSamples(n.attack), releaseLen = toSamples(n.release);
    // Pitch glide and decays step by a constant factor a sample: the same curves as pow and
    // exp would give, for a fraction of the cost over the millions of samples the music takes.
    const double glideStep = std::pow(static_cast<double>(hz1) / n.hz0, 1.0 / (n.length * kRate));
    struct State {
        double phase = 0.0, level = 1.0, fall = 1.0;
    };
    std::vector<State> state(n.partials.size());
    for (size_t k = 0; k < state.size(); ++k)
        state[k].fall = std::exp(-1.0 / (static_cast<double>(n.decay) * n.partials[k].decayScale * kRate));
    double hz = n.hz0;
    for (int i = 0; i < count; ++i, hz *= glideStep) {
        float shape = 1.0f;
        if (i < attackEnd) shape = smoothstep(static_cast<float>(i) / static_cast<float>(attackEnd));
        if (total - i < releaseLen) shape *= smoothstep(static_cast<float>(total - i) / static_cast<float>(releaseLen));
        double f = hz;
        if (n.vibratoDepth > 0.0f)
            f *= 1.0 + n.vibratoDepth * std::sin(kTwoPi * n.vibratoHz * static_cast<double>(i) / kRate);
        float v = 0.0f;
        for (size_t k = 0; k < state.size(); ++k) {
            State& s = state[k];
            const Partial& p = n.partials[k];
            double fk = f * p.ratio;
            s.phase += fk * kRadiansPerHz;
            if (s.phase >= kTwoPi) s.phase -= kTwoPi;
            if (i >= attackEnd) s.level *= s.fall;
            // A partial above what the output can carry would fold back as a stray tone.
            if (fk >= 0.45 * kRate) continue;
            v += p.gain * static_cast<float>(s.level) * tableSin(s.phase);
        }
        out[static_cast<size_t>(first + i)] += n.gain * shape * v;
    }
}

// Zero-delay-feedback state-variable filter: stays stable while its cutoff sweeps fast.
struct Svf {
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
    void tune(float hz, float q) {
        float g = std::tan(kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void run(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = k * v1;  // scaled to unit gain at the centre
        high = x - k * v1 - v2;
    }
};

enum class Pass { Low, Band, High };

struct Noise {
    float start = 0.0f;
    float length = 0.2f;
    float hz0 = 1000.0f;
    float hz1 = 0.0f;  // 0 keeps the cutoff
    float q = 1.0f;
    Pass pass = Pass::Band;
    float gain = 1.0f;
    float attack = 0.005f;
    float decay = 1e6f;
    float release = 0.03f;
    std::function<float(float)> shape = nullptr;  // extra envelope over the progress 0..1
};

inline void addNoise(Buffer& out, const Noise& n) {
    const int first = toSamples(n.start), count = toSamples(n.length);
    const float hz1 = n.hz1 > 0.0f ? n.hz1 : n.hz0;
    Svf f;
    f.tune(n.hz0, n.q);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / kRate, u = t / n.length;
        // Retuning every 16 samples is smooth to the ear and spares most of the tan() calls.
        if (hz1 != n.hz0 && i % 16 == 0) f.tune(glide(n.hz0, hz1, u), n.q);
        f.run(Random::rangeF(-1.0f, 1.0f));
        float v = n.pass == Pass::Low ? f.low : n.pass == Pass::Band ? f.band : f.high;
        float env = envelope(t, n.length, n.attack, n.decay, n.release);
        if (n.shape) env *= n.shape(u);
        out[static_cast<size_t>(first + i)] += n.gain * env * v;
    }
}

inline void shapeAll(Buffer& b, const std::function<float(float)>& shape) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= shape(static_cast<float>(i) / static_cast<float>(b.size()));
}

inline void normalize(Buffer& b, float peak) {
    float top = 0.0f;
    for (float v : b) top = std::max(top, std::fabs(v));
    if (top <= 0.0f) return;
    for (float& v : b) v *= peak / top;
}

inline AudioClip toClip(std::string name, const Buffer& b) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kRate;
    clip.samples.reserve(b.size());
    for (float v : b)
        clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

// Rolls off the top of the band: nothing above about 9 kHz, which a phone's speaker only
// turns into hiss (a fourth-order Butterworth low-pass). `loop`: the buffer repeats, so the
// filter starts from the state its end leaves and the seam stays seamless.
inline void rollOff(Buffer& b, bool loop) {
    Svf top1, top2;
    top1.tune(9000.0f, 0.54f);
    top2.tune(9000.0f, 1.31f);
    if (loop)
        for (size_t i = b.size() - std::min(b.size(), static_cast<size_t>(kRate / 10)); i < b.size(); ++i) {
            top1.run(b[i]);
            top2.run(top1.low);
        }
    for (float& v : b) {
        top1.run(v);
        top2.run(top1.low);
        v = top2.low;
    }
}

// Every effect ends here: offset removed, the top rolled off, scaled to its loudness, edges
// faded so it can start and stop anywhere in the mix without a click.
inline AudioClip finish(std::string name, Buffer b, float peak) {
    float prevIn = 0.0f, prevOut = 0.0f;
    for (float& v : b) {  // gentle 20 Hz high-pass
        float out = v - prevIn + 0.9972f * prevOut;
        prevIn = v;
        prevOut = out;
        v = out;
    }
    rollOff(b, false);
    normalize(b, peak);
    const size_t in = std::min(b.size(), static_cast<size_t>(toSamples(0.002f)));
    const size_t outLen = std::min(b.size(), static_cast<size_t>(toSamples(0.012f)));
    for (size_t i = 0; i < in; ++i) b[i] *= smoothstep(static_cast<float>(i) / static_cast<float>(in));
    for (size_t i = 0; i < outLen; ++i) b[b.size() - 1 - i] *= smoothstep(static_cast<float>(i) / static_cast<float>(outLen));
    return toClip(std::move(name), b);
}

// A bubble's pitch rises as it closes: that upward flick is what makes it sound like a pop.
inline void addBubble(Buffer& b, float at, float hz, float length, float gain) {
    addTone(b, {.start = at, .length = length, .hz0 = hz, .hz1 = hz * 2.6f, .gain = gain, .attack = 0.001f,
                .decay = length * 0.3f, .release = length * 0.3f, .partials = {{1.0f, 1.0f}, {2.0f, 0.1f, 0.5f}}});
}

// ---- the clip makers by family ----

// Interface: buttons, panels, results, the shop (InterfaceSounds.cpp).
AudioClip click();
AudioClip winSound();
AudioClip gameOver();
AudioClip outOfMoves();
AudioClip scoringStar();
AudioClip scoring();
AudioClip alert();
AudioClip applause();
AudioClip coins();

// Play: the shot, pops and combos, the catapult, the specials (PlaySounds.cpp).
AudioClip combo(int level);
AudioClip swish(const std::string& name, float fromHz, float toHz, float peakAt);
AudioClip pops();
AudioClip hit();
AudioClip creak();
AudioClip spark();
AudioClip boom();
AudioClip blackHole();
AudioClip fall(int balls);
AudioClip fire();
AudioClip cloud();

// Creatures and their props: the bug, the boiling pot (CreatureSounds.cpp).
AudioClip bug();
AudioClip bugVanish();
AudioClip boiling();

// The background music loop (Music.cpp).
AudioClip makeMusic();

}  // namespace bs::sound
