// Sounds of play: the shot in the air, pops and combos, the catapult, the specials.
#include "content/sound/SoundKit.h"

namespace bs::sound {

// Major arpeggio on a bell; each step of the combo starts higher and rings brighter.
AudioClip combo(int level) {
    static const float roots[] = {72, 74, 76, 79, 81, 84};
    // Levels outside 1 to 6 take the nearest end of the table, so the index stays in range. Level
    // 1 gives note 72, about 523 Hz, and level 6 or more gives note 84, an octave higher.
    const float root = roots[std::clamp(level, 1, 6) - 1];
    const float bright = static_cast<float>(level);
    Buffer b = silence(0.5f);
    const float steps[] = {0.0f, 4.0f, 7.0f};
    for (int i = 0; i < 3; ++i) {
        // Notes enter 60 ms apart but all end with the buffer: the third starts at 0.12 s and
        // lasts 0.38 s. A longer one would be cut by addTone before its release had faded it out.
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

// Both frequencies must be above zero: the glide divides by `fromHz`, and addNoise reads a `toHz`
// of zero as no sweep.
AudioClip swish(const std::string& name, float fromHz, float toHz, float peakAt) {
    Buffer b = silence(0.35f);
    // The decay stays at its very long default, so `swell` alone shapes the loudness. The sweep is
    // even in octaves: from 500 to 2000 Hz it passes 1000 Hz halfway.
    addNoise(b, {.length = 0.35f, .hz0 = fromHz, .hz1 = toHz, .q = 1.4f, .attack = 0.001f, .release = 0.01f,
                 .shape = [peakAt](float u) { return swell(u, peakAt); }});
    // A second, narrower band on top gives the air a sense of speed.
    addNoise(b, {.length = 0.35f, .hz0 = fromHz * 1.6f, .hz1 = toHz * 1.6f, .q = 4.0f, .gain = 0.35f,
                 .attack = 0.001f, .release = 0.01f, .shape = [peakAt](float u) { return swell(u, peakAt); }});
    return finish(name, std::move(b), 0.5f);
}

AudioClip pops() {
    Buffer b = silence(0.12f);
    // The bubble climbs from 380 to 988 Hz, 2.6 times its start, within 0.11 s.
    addBubble(b, 0.0f, 380.0f, 0.11f, 1.0f);
    addNoise(b, {.length = 0.01f, .hz0 = 2000.0f, .gain = 0.15f, .attack = 0.0005f, .decay = 0.002f, .release = 0.004f});
    return finish("pops", std::move(b), 0.6f);
}

AudioClip hit() {
    Buffer b = silence(0.14f);
    // Ratios 2.43 and 4.1 are not whole multiples, so the ear hears a knock and not a clear note.
    // The upper partials also die sooner: the second decays in about 12 ms against 22 ms for the
    // first.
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
        // Jolts per second: 38 at both ends and about 120 in the middle. The inner sine makes the
        // climb uneven.
        float rate = 38.0f + 85.0f * std::sin(kPi * u) * (0.8f + 0.2f * std::sin(17.0f * u));
        phase += rate / kRate;
        if (phase >= 1.0) {
            // Taking off a random extra beyond the full turn delays the next jolt by a varying
            // amount, which keeps the train from settling into a steady buzz.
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
        // Each band output has unit gain at its centre, so these weights set the balance of the
        // three resonances directly.
        b[i] = body.band + 0.6f * grain.band + 0.2f * air.band;
    }
    // Shaped after the filters, so their ringing fades along with the jolts.
    shapeAll(b, [](float u) { return swell(u, 0.4f); });
    return finish("kreakWheel", std::move(b), 0.55f);
}

AudioClip spark() {
    const float length = 0.35f;
    Buffer crackle = silence(length);
    for (size_t i = 0; i < crackle.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(crackle.size());
        // This is a chance per sample: about 265 crackles a second at the start, falling to about
        // 13 at the end.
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

AudioClip boom() {
    Buffer b = silence(0.9f);
    // The low-pass closes as the noise fades, passing about 465 Hz halfway, so the blast turns
    // from a crack into a rumble.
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
    // The tone gets its own buffer because addTone takes no shape function. Mixed into `b` first,
    // it could not be shaped without applying `pull` to the noise a second time.
    Buffer tone = silence(length);
    addTone(tone, {.length = length, .hz0 = 700.0f, .hz1 = 55.0f, .gain = 0.5f, .attack = 0.001f, .release = 0.01f,
                   .partials = {{1.0f, 1.0f}, {2.0f, 0.3f}}});
    shapeAll(tone, pull);
    for (size_t i = 0; i < b.size(); ++i) b[i] += tone[i];
    return finish("black_hole", std::move(b), 0.6f);
}

}  // namespace bs::sound
