#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace bs {

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRadiansPerHz = kTwoPi / kRate;  // phase step a sample for 1 Hz
// Own seed, so the noise in the sounds is the same on every run whatever the game seeds.
constexpr uint64_t kSoundSeed = 0xB100'5407ull;

using Buffer = std::vector<float>;

int toSamples(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }
Buffer silence(float seconds) { return Buffer(static_cast<size_t>(toSamples(seconds)), 0.0f); }
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
float smoothstep(float x) {
    x = clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
// Exponential: a sweep then moves evenly through the octaves, as the ear hears pitch.
float glide(float from, float to, float u) { return from * std::pow(to / from, clamp01(u)); }
// Smooth bump from 0 up to 1 and back to 0 over u in [0, 1], highest at `peakAt`.
float swell(float u, float peakAt) {
    if (u <= 0.0f || u >= 1.0f) return 0.0f;
    float x = u < peakAt ? u / peakAt : (1.0f - u) / (1.0f - peakAt);
    return std::sin(0.5f * kPi * x) * std::sin(0.5f * kPi * x);
}

// Smooth rise, exponential fall, and a fade to zero at `length`: the outline of every note
// here, so none starts or stops with a step.
float envelope(float t, float length, float attack, float decay, float release) {
    if (t < 0.0f || t >= length) return 0.0f;
    float e = t < attack ? smoothstep(t / attack) : std::exp(-(t - attack) / decay);
    float left = length - t;
    if (left < release) e *= smoothstep(left / release);
    return e;
}

// Table sine: exact to well under one 16-bit step, and much quicker than std::sin.
float tableSin(double phase) {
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

void addTone(Buffer& out, const Tone& n) {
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

void addNoise(Buffer& out, const Noise& n) {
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

void shapeAll(Buffer& b, const std::function<float(float)>& shape) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= shape(static_cast<float>(i) / static_cast<float>(b.size()));
}

void normalize(Buffer& b, float peak) {
    float top = 0.0f;
    for (float v : b) top = std::max(top, std::fabs(v));
    if (top <= 0.0f) return;
    for (float& v : b) v *= peak / top;
}

AudioClip toClip(std::string name, const Buffer& b) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kRate;
    clip.samples.reserve(b.size());
    for (float v : b)
        clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

// Every effect ends here: offset removed, scaled to its loudness, edges faded so it can
// start and stop anywhere in the mix without a click.
AudioClip finish(std::string name, Buffer b, float peak) {
    float prevIn = 0.0f, prevOut = 0.0f;
    for (float& v : b) {  // gentle 20 Hz high-pass
        float out = v - prevIn + 0.9972f * prevOut;
        prevIn = v;
        prevOut = out;
        v = out;
    }
    normalize(b, peak);
    const size_t in = std::min(b.size(), static_cast<size_t>(toSamples(0.002f)));
    const size_t outLen = std::min(b.size(), static_cast<size_t>(toSamples(0.012f)));
    for (size_t i = 0; i < in; ++i) b[i] *= smoothstep(static_cast<float>(i) / static_cast<float>(in));
    for (size_t i = 0; i < outLen; ++i) b[b.size() - 1 - i] *= smoothstep(static_cast<float>(i) / static_cast<float>(outLen));
    return toClip(std::move(name), b);
}

// ---- the effects ----

AudioClip click() {
    Buffer b = silence(0.05f);
    addTone(b, {.length = 0.05f, .hz0 = 1900.0f, .hz1 = 1500.0f, .attack = 0.001f, .decay = 0.007f, .release = 0.01f,
                .partials = {{1.0f, 1.0f}, {2.3f, 0.3f, 0.5f}}});
    // A breath of noise gives the tick its tactile edge.
    addNoise(b, {.length = 0.02f, .hz0 = 3500.0f, .gain = 0.4f, .attack = 0.0005f, .decay = 0.003f, .release = 0.005f});
    return finish("click", std::move(b), 0.45f);
}

// Major arpeggio on a bell; each step of the combo starts higher and rings brighter.
AudioClip combo(int level) {
    static const float roots[] = {72, 74, 76, 79, 81, 84};
    const float root = roots[std::clamp(level, 1, 6) - 1];
    const float bright = static_cast<float>(level);
    Buffer b = silence(0.5f);
    const float steps[] = {0.0f, 4.0f, 7.0f};
    for (int i = 0; i < 3; ++i) {
        float at = 0.06f * static_cast<float>(i);
        addTone(b, {.start = at, .length = 0.5f - at, .hz0 = midiHz(root + steps[i]), .gain = i == 2 ? 1.0f : 0.8f,
                    .attack = 0.003f, .decay = 0.16f, .release = 0.06f,
                    .partials = {{1.0f, 1.0f},
                                 {2.0f, 0.2f + 0.05f * bright, 0.6f},
                                 {3.0f, 0.08f + 0.04f * bright, 0.4f},
                                 {4.2f, 0.03f + 0.03f * bright, 0.3f}}});
    }
    return finish("combo" + std::to_string(std::clamp(level, 1, 6)), std::move(b), 0.6f);
}

AudioClip swish(const std::string& name, float fromHz, float toHz, float peakAt) {
    Buffer b = silence(0.35f);
    addNoise(b, {.length = 0.35f, .hz0 = fromHz, .hz1 = toHz, .q = 1.4f, .attack = 0.001f, .release = 0.01f,
                 .shape = [peakAt](float u) { return swell(u, peakAt); }});
    // A second, narrower band on top gives the air a sense of speed.
    addNoise(b, {.length = 0.35f, .hz0 = fromHz * 1.6f, .hz1 = toHz * 1.6f, .q = 4.0f, .gain = 0.35f,
                 .attack = 0.001f, .release = 0.01f, .shape = [peakAt](float u) { return swell(u, peakAt); }});
    return finish(name, std::move(b), 0.5f);
}

AudioClip bug() {
    Buffer b = silence(0.2f);
    addTone(b, {.length = 0.07f, .hz0 = 2200.0f, .hz1 = 3600.0f, .attack = 0.004f, .decay = 0.04f, .release = 0.012f,
                .partials = {{1.0f, 1.0f}, {2.0f, 0.15f}}, .vibratoHz = 45.0f, .vibratoDepth = 0.03f});
    addTone(b, {.start = 0.1f, .length = 0.09f, .hz0 = 2400.0f, .hz1 = 3900.0f, .attack = 0.004f, .decay = 0.05f,
                .release = 0.015f, .partials = {{1.0f, 1.0f}, {2.0f, 0.15f}}, .vibratoHz = 45.0f, .vibratoDepth = 0.03f});
    return finish("bug", std::move(b), 0.42f);
}

AudioClip bugVanish() {
    Buffer b = silence(0.28f);
    addTone(b, {.length = 0.28f, .hz0 = 1400.0f, .hz1 = 260.0f, .attack = 0.005f, .decay = 0.12f, .release = 0.04f,
                .partials = {{1.0f, 1.0f}, {3.0f, 0.3f}, {5.0f, 0.12f}}});
    return finish("bugDissapier", std::move(b), 0.5f);
}

// A bubble's pitch rises as it closes: that upward flick is what makes it sound like a pop.
void addBubble(Buffer& b, float at, float hz, float length, float gain) {
    addTone(b, {.start = at, .length = length, .hz0 = hz, .hz1 = hz * 2.6f, .gain = gain, .attack = 0.001f,
                .decay = length * 0.3f, .release = length * 0.3f, .partials = {{1.0f, 1.0f}, {2.0f, 0.1f, 0.5f}}});
}

AudioClip pops() {
    Buffer b = silence(0.12f);
    addBubble(b, 0.0f, 380.0f, 0.11f, 1.0f);
    addNoise(b, {.length = 0.01f, .hz0 = 2000.0f, .gain = 0.15f, .attack = 0.0005f, .decay = 0.002f, .release = 0.004f});
    return finish("pops", std::move(b), 0.6f);
}

AudioClip boiling() {
    Buffer b = silence(0.75f);
    for (int i = 0; i < 30; ++i)
        addBubble(b, Random::rangeF(0.01f, 0.62f), Random::rangeF(250.0f, 800.0f), Random::rangeF(0.04f, 0.09f),
                  Random::rangeF(0.3f, 1.0f));
    addNoise(b, {.length = 0.75f, .hz0 = 280.0f, .q = 0.7f, .pass = Pass::Low, .gain = 0.15f, .attack = 0.1f,
                 .release = 0.2f});
    shapeAll(b, [](float u) { return smoothstep(u / 0.12f) * smoothstep((1.0f - u) / 0.35f); });
    return finish("boiling", std::move(b), 0.5f);
}

AudioClip hit() {
    Buffer b = silence(0.14f);
    addTone(b, {.length = 0.14f, .hz0 = 230.0f, .hz1 = 200.0f, .attack = 0.0008f, .decay = 0.022f, .release = 0.03f,
                .partials = {{1.0f, 1.0f}, {2.43f, 0.6f, 0.55f}, {4.1f, 0.2f, 0.3f}}});
    addNoise(b, {.length = 0.03f, .hz0 = 1500.0f, .pass = Pass::Low, .gain = 0.4f, .attack = 0.0005f,
                 .decay = 0.004f, .release = 0.01f});
    return finish("hit", std::move(b), 0.6f);
}

// Wood creaks by stick-slip: a train of tiny jolts, slow then quicker, rings the body of the wheel.
AudioClip creak() {
    const float length = 0.55f;
    Buffer jolts = silence(length);
    double phase = 0.0;
    for (size_t i = 0; i < jolts.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(jolts.size());
        float rate = 38.0f + 85.0f * std::sin(kPi * u) * (0.8f + 0.2f * std::sin(17.0f * u));
        phase += rate / kRate;
        if (phase >= 1.0) {
            phase -= 1.0 + 0.15 * Random::value();
            jolts[i] = Random::rangeF(0.6f, 1.0f);
        }
    }
    Buffer b = silence(length);
    Svf body, grain, air;
    body.tune(520.0f, 9.0f);
    grain.tune(1350.0f, 7.0f);
    air.tune(2900.0f, 4.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        body.run(jolts[i]);
        grain.run(jolts[i]);
        air.run(jolts[i]);
        b[i] = body.band + 0.6f * grain.band + 0.2f * air.band;
    }
    shapeAll(b, [](float u) { return swell(u, 0.4f); });
    return finish("kreakWheel", std::move(b), 0.55f);
}

AudioClip spark() {
    const float length = 0.35f;
    Buffer crackle = silence(length);
    for (size_t i = 0; i < crackle.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(crackle.size());
        float density = 0.006f * std::exp(-u * 3.0f);
        if (Random::value() < density) crackle[i] = Random::rangeF(-1.0f, 1.0f);
    }
    Buffer b = silence(length);
    Svf hiss, snap;
    hiss.tune(2600.0f, 0.7f);
    snap.tune(5200.0f, 3.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        hiss.run(crackle[i]);
        snap.run(crackle[i]);
        b[i] = hiss.high + 0.8f * snap.band;
    }
    // The hum of the current under the crackle.
    addTone(b, {.length = length, .hz0 = 120.0f, .gain = 0.06f, .attack = 0.01f, .decay = 0.12f, .release = 0.05f,
                .partials = {{1.0f, 1.0f}, {3.0f, 0.5f}, {5.0f, 0.35f}, {7.0f, 0.25f}, {9.0f, 0.15f}}});
    return finish("spark", std::move(b), 0.5f);
}

std::vector<Partial> brass() {
    std::vector<Partial> p;
    for (int k = 1; k <= 8; ++k)
        p.push_back({static_cast<float>(k), 1.0f / std::pow(static_cast<float>(k), 1.2f), 1.0f / static_cast<float>(k)});
    return p;
}

AudioClip winSound() {
    Buffer b = silence(1.15f);
    const float run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        addTone(b, {.start = 0.12f * static_cast<float>(i), .length = 0.14f, .hz0 = midiHz(run[i]), .gain = 0.7f,
                    .attack = 0.015f, .decay = 0.5f, .release = 0.04f, .partials = brass()});
    const float chord[] = {79, 76, 72, 60};
    const float gains[] = {0.8f, 0.45f, 0.4f, 0.35f};
    for (int i = 0; i < 4; ++i)
        addTone(b, {.start = 0.36f, .length = 0.78f, .hz0 = midiHz(chord[i]), .gain = gains[i], .attack = 0.02f,
                    .decay = 0.9f, .release = 0.25f, .partials = brass(), .vibratoHz = 5.5f,
                    .vibratoDepth = i == 0 ? 0.004f : 0.0f});
    return finish("winSound", std::move(b), 0.6f);
}

AudioClip gameOver() {
    Buffer b = silence(1.6f);
    const std::vector<Partial> mellow = {{1.0f, 1.0f}, {2.0f, 0.25f}, {3.0f, 0.08f}};
    const float phrase[] = {69, 67, 65};
    for (int i = 0; i < 3; ++i)
        addTone(b, {.start = 0.3f * static_cast<float>(i), .length = 0.32f, .hz0 = midiHz(phrase[i]), .gain = 0.8f,
                    .attack = 0.03f, .decay = 1.0f, .release = 0.06f, .partials = mellow});
    addTone(b, {.start = 0.9f, .length = 0.7f, .hz0 = midiHz(62), .hz1 = midiHz(61.6f), .gain = 0.9f, .attack = 0.04f,
                .decay = 0.6f, .release = 0.3f, .partials = mellow, .vibratoHz = 5.0f, .vibratoDepth = 0.006f});
    // A soft minor chord underneath makes the last note sad rather than just low.
    for (float n : {50.0f, 53.0f, 57.0f})
        addTone(b, {.start = 0.9f, .length = 0.7f, .hz0 = midiHz(n), .gain = 0.18f, .attack = 0.08f, .decay = 0.7f,
                    .release = 0.3f, .partials = mellow});
    return finish("gameOver", std::move(b), 0.55f);
}

// Three muted brass notes sinking by semitones, the filter opening and closing on each like a
// mute waved over the bell; the last one droops as it runs out of air.
AudioClip outOfMoves() {
    const float starts[] = {0.0f, 0.3f, 0.6f}, lengths[] = {0.3f, 0.3f, 0.65f}, notes[] = {58, 57, 56};
    Buffer raw = silence(1.25f);
    std::vector<Partial> buzz;
    for (int k = 1; k <= 12; ++k) buzz.push_back({static_cast<float>(k), 1.0f / static_cast<float>(k)});
    for (int i = 0; i < 3; ++i)
        addTone(raw, {.start = starts[i], .length = lengths[i], .hz0 = midiHz(notes[i]),
                      .hz1 = i == 2 ? midiHz(notes[i] - 1.5f) : 0.0f, .attack = 0.02f, .decay = 2.0f, .release = 0.05f,
                      .partials = buzz, .vibratoHz = i == 2 ? 6.0f : 0.0f, .vibratoDepth = i == 2 ? 0.015f : 0.0f});
    Buffer b = silence(1.25f);
    Svf mute;
    for (size_t s = 0; s < b.size(); ++s) {
        float t = static_cast<float>(s) / kRate, open = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float u = (t - starts[i]) / lengths[i];
            if (u >= 0.0f && u < 1.0f) open = std::pow(std::sin(kPi * u), 1.5f);
        }
        mute.tune(300.0f + 1600.0f * open, 2.5f);
        mute.run(raw[s]);
        b[s] = mute.low;
    }
    return finish("OutOfMoves", std::move(b), 0.55f);
}

AudioClip scoringStar() {
    Buffer b = silence(0.6f);
    const std::vector<Partial> bell = {{1.0f, 1.0f}, {2.0f, 0.35f, 0.5f}, {3.01f, 0.15f, 0.35f}, {5.2f, 0.07f, 0.25f}};
    addTone(b, {.length = 0.6f, .hz0 = midiHz(88), .attack = 0.002f, .decay = 0.17f, .release = 0.08f, .partials = bell});
    addTone(b, {.start = 0.05f, .length = 0.55f, .hz0 = midiHz(95), .gain = 0.5f, .attack = 0.002f, .decay = 0.12f,
                .release = 0.08f, .partials = bell});
    for (int i = 0; i < 7; ++i)
        addTone(b, {.start = Random::rangeF(0.02f, 0.32f), .length = 0.06f, .hz0 = Random::rangeF(4000.0f, 7000.0f),
                    .gain = Random::rangeF(0.1f, 0.2f), .attack = 0.001f, .decay = 0.015f, .release = 0.02f});
    return finish("scoringStar", std::move(b), 0.5f);
}

AudioClip scoring() {
    Buffer b = silence(0.16f);
    const std::vector<Partial> bright = {{1.0f, 1.0f}, {3.0f, 0.25f, 0.6f}, {5.0f, 0.1f, 0.4f}};
    addTone(b, {.length = 0.06f, .hz0 = midiHz(83), .gain = 0.8f, .attack = 0.001f, .decay = 0.03f, .release = 0.015f,
                .partials = bright});
    addTone(b, {.start = 0.045f, .length = 0.115f, .hz0 = midiHz(88), .attack = 0.001f, .decay = 0.045f,
                .release = 0.03f, .partials = bright});
    return finish("scoring", std::move(b), 0.45f);
}

AudioClip alert() {
    Buffer b = silence(0.5f);
    const std::vector<Partial> nasal = {{1.0f, 1.0f}, {2.0f, 0.2f}, {3.0f, 0.3f}, {5.0f, 0.1f}};
    for (int i = 0; i < 4; ++i)
        addTone(b, {.start = 0.125f * static_cast<float>(i), .length = 0.11f, .hz0 = i % 2 == 0 ? 880.0f : 660.0f,
                    .attack = 0.008f, .release = 0.02f, .partials = nasal});
    return finish("alert", std::move(b), 0.5f);
}

// A crowd: a dozen people clapping at their own pace, joining fast and tailing off one by one.
AudioClip applause() {
    const float length = 2.0f;
    Buffer b = silence(length);
    for (int person = 0; person < 12; ++person) {
        float period = Random::rangeF(0.17f, 0.28f);
        float stop = Random::rangeF(1.1f, 1.85f);
        float tone = Random::rangeF(900.0f, 2200.0f);
        for (float t = Random::rangeF(0.0f, 0.15f); t < stop; t += period * Random::rangeF(0.9f, 1.1f)) {
            addNoise(b, {.start = t, .length = 0.045f, .hz0 = tone * Random::rangeF(0.9f, 1.1f), .q = 1.5f,
                         .gain = Random::rangeF(0.5f, 1.0f), .attack = 0.0008f, .decay = 0.012f, .release = 0.01f});
        }
    }
    shapeAll(b, [](float u) { return smoothstep(u / 0.08f) * smoothstep((1.0f - u) / 0.1f); });
    return finish("aplauds", std::move(b), 0.45f);
}

AudioClip boom() {
    Buffer b = silence(0.9f);
    addNoise(b, {.length = 0.9f, .hz0 = 1800.0f, .hz1 = 120.0f, .q = 0.8f, .pass = Pass::Low, .attack = 0.004f,
                 .decay = 0.22f, .release = 0.2f});
    addTone(b, {.length = 0.9f, .hz0 = 95.0f, .hz1 = 38.0f, .gain = 0.8f, .attack = 0.003f, .decay = 0.18f,
                .release = 0.2f, .partials = {{1.0f, 1.0f}, {2.0f, 0.3f, 0.5f}}});
    return finish("Boom", std::move(b), 0.7f);
}

AudioClip blackHole() {
    const float length = 0.95f;
    Buffer b = silence(length);
    // A slow wobble in the level is the pull of the thing.
    auto pull = [](float u) { return swell(u, 0.7f) * (0.8f + 0.2f * std::sin(2.0f * kPi * 7.0f * u)); };
    addNoise(b, {.length = length, .hz0 = 2600.0f, .hz1 = 160.0f, .q = 2.0f, .attack = 0.001f, .release = 0.01f,
                 .shape = pull});
    Buffer tone = silence(length);
    addTone(tone, {.length = length, .hz0 = 700.0f, .hz1 = 55.0f, .gain = 0.5f, .attack = 0.001f, .release = 0.01f,
                   .partials = {{1.0f, 1.0f}, {2.0f, 0.3f}}});
    shapeAll(tone, pull);
    for (size_t i = 0; i < b.size(); ++i) b[i] += tone[i];
    return finish("black_hole", std::move(b), 0.6f);
}

AudioClip coins() {
    Buffer b = silence(0.6f);
    // Inharmonic partials are what make a ting sound like metal and not like a flute.
    for (int i = 0; i < 8; ++i) {
        float at = i == 0 ? 0.003f : Random::rangeF(0.02f, 0.33f);
        float decay = Random::rangeF(0.06f, 0.11f);
        addTone(b, {.start = at, .length = 0.26f, .hz0 = Random::rangeF(2600.0f, 4200.0f),
                    .gain = Random::rangeF(0.5f, 1.0f), .attack = 0.001f, .decay = decay, .release = 0.05f,
                    .partials = {{1.0f, 1.0f}, {1.47f, 0.6f, 0.8f}, {2.09f, 0.4f, 0.6f}, {2.76f, 0.25f, 0.5f}}});
        addNoise(b, {.start = at, .length = 0.01f, .hz0 = 6000.0f, .pass = Pass::High, .gain = 0.2f,
                     .attack = 0.0005f, .decay = 0.002f, .release = 0.004f});
    }
    return finish("coins", std::move(b), 0.5f);
}

// ---- the music ----

// 140 beats a minute is a whole 18900 samples a beat, so every note lands on a sample and
// eight bars make an exact loop.
constexpr int kBeat = 18900;
constexpr float kEighth = kBeat / 2.0f / kRate;

AudioClip makeMusic() {
    constexpr int kBars = 8;
    const int loop = kBars * 4 * kBeat;
    Buffer b(static_cast<size_t>(loop + toSamples(2.0f)), 0.0f);
    auto at = [](int bar, float eighth) { return (static_cast<float>(bar) * 8.0f + eighth) * kEighth; };

    struct Note {
        int bar;
        float pos, len;  // in eighths
        float midi;
    };
    // C G Am F, twice; the last bar climbs down to the D that leads back into the first E.
    static const Note melody[] = {
        {0, 0, 2, 76}, {0, 2, 1, 79}, {0, 3, 1, 76}, {0, 4, 2, 72}, {0, 6, 1, 74}, {0, 7, 1, 76},
        {1, 0, 2, 74}, {1, 2, 1, 71}, {1, 3, 1, 74}, {1, 4, 4, 79},
        {2, 0, 2, 72}, {2, 2, 1, 76}, {2, 3, 1, 81}, {2, 4, 2, 79}, {2, 6, 2, 76},
        {3, 0, 2, 77}, {3, 2, 1, 76}, {3, 3, 1, 74}, {3, 4, 2, 72}, {3, 6, 2, 74},
        {4, 0, 1, 76}, {4, 1, 1, 79}, {4, 2, 2, 84}, {4, 4, 1, 83}, {4, 5, 1, 81}, {4, 6, 2, 79},
        {5, 0, 2, 79}, {5, 2, 1, 74}, {5, 3, 1, 79}, {5, 4, 2, 83}, {5, 6, 2, 81},
        {6, 0, 2, 81}, {6, 2, 1, 79}, {6, 3, 1, 76}, {6, 4, 2, 72}, {6, 6, 2, 76},
        {7, 0, 2, 77}, {7, 2, 1, 81}, {7, 3, 1, 79}, {7, 4, 1, 77}, {7, 5, 1, 76}, {7, 6, 2, 74},
    };
    for (const Note& n : melody)
        addTone(b, {.start = at(n.bar, n.pos), .length = n.len * kEighth + 0.25f, .hz0 = midiHz(n.midi), .gain = 0.5f,
                    .attack = 0.006f, .decay = 0.35f, .release = 0.08f,
                    .partials = {{1.0f, 1.0f}, {2.0f, 0.2f, 0.5f}, {3.0f, 0.1f, 0.4f}}});

    static const float roots[] = {48, 43, 45, 41};
    static const float triads[][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    struct Step {
        float pos, len, offset;  // offset in semitones from the root
    };
    static const Step bassLine[] = {{0, 2, 0}, {2, 1, 0}, {3, 1, 7}, {4, 2, 12}, {6, 2, 7}};
    for (int bar = 0; bar < kBars; ++bar) {
        const float root = roots[bar % 4];
        for (const Step& s : bassLine)
            addTone(b, {.start = at(bar, s.pos), .length = s.len * kEighth, .hz0 = midiHz(root + s.offset),
                        .gain = 0.42f, .attack = 0.01f, .decay = 0.5f, .release = 0.05f,
                        .partials = {{1.0f, 1.0f}, {2.0f, 0.35f, 0.7f}, {3.0f, 0.12f, 0.5f}}});
        // A quiet pad holds the chord so the melody never sounds bare.
        for (float n : triads[bar % 4])
            addTone(b, {.start = at(bar, 0), .length = 8 * kEighth + 0.1f, .hz0 = midiHz(n), .gain = 0.1f,
                        .attack = 0.15f, .release = 0.3f, .partials = {{1.0f, 1.0f}, {2.0f, 0.1f}}});
        for (int beat = 0; beat < 4; ++beat) {
            const float t = at(bar, 2.0f * static_cast<float>(beat));
            if (beat % 2 == 0)
                addTone(b, {.start = t, .length = 0.25f, .hz0 = 110.0f, .hz1 = 45.0f, .gain = 0.5f, .attack = 0.002f,
                            .decay = 0.09f, .release = 0.05f});
            else {
                addNoise(b, {.start = t, .length = 0.18f, .hz0 = 2500.0f, .q = 0.8f, .gain = 0.18f, .attack = 0.001f,
                             .decay = 0.06f, .release = 0.05f});
                addTone(b, {.start = t, .length = 0.12f, .hz0 = 190.0f, .gain = 0.12f, .attack = 0.001f,
                            .decay = 0.04f, .release = 0.03f});
            }
            addNoise(b, {.start = t + kEighth, .length = 0.06f, .hz0 = 7500.0f, .q = 0.7f, .gain = 0.1f,
                         .attack = 0.001f, .decay = 0.015f, .release = 0.02f});
        }
    }
    // Fold what rang past the end back onto the start: the loop then joins without a seam.
    for (size_t i = static_cast<size_t>(loop); i < b.size(); ++i) b[i - static_cast<size_t>(loop)] += b[i];
    b.resize(static_cast<size_t>(loop));
    normalize(b, 0.3f);
    return toClip("music", b);
}

// The sounds use the game's generator under their own seed, then hand it back as it was, so
// making them on first use does not shift a seeded run.
template <class Make>
auto withOwnRandom(Make make) {
    const std::mt19937_64 saved = Random::engine();
    Random::seed(kSoundSeed);
    auto made = make();
    Random::engine() = saved;
    return made;
}

std::vector<AudioClip> makeEffects() {
    std::vector<AudioClip> all;
    all.push_back(click());
    for (int level = 1; level <= 6; ++level) all.push_back(combo(level));
    all.push_back(swish("swish1", 350.0f, 3200.0f, 0.6f));
    all.push_back(swish("swish2", 3200.0f, 350.0f, 0.4f));
    all.push_back(bug());
    all.push_back(bugVanish());
    all.push_back(pops());
    all.push_back(boiling());
    all.push_back(hit());
    all.push_back(creak());
    all.push_back(spark());
    all.push_back(winSound());
    all.push_back(gameOver());
    all.push_back(scoringStar());
    all.push_back(scoring());
    all.push_back(alert());
    all.push_back(applause());
    all.push_back(outOfMoves());
    all.push_back(boom());
    all.push_back(blackHole());
    all.push_back(coins());
    return all;
}

}  // namespace

const std::vector<AudioClip>& Sounds::all() {
    static const std::vector<AudioClip> effects = withOwnRandom(makeEffects);
    return effects;
}

const AudioClip* Sounds::find(const std::string& name) {
    for (const AudioClip& clip : all())
        if (clip.name == name) return &clip;
    return nullptr;
}

const AudioClip& Sounds::music() {
    static const AudioClip loop = withOwnRandom(makeMusic);
    return loop;
}

}  // namespace bs
