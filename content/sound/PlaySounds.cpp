// Sounds of play: the shot in the air, pops and combos, the catapult, the specials.
#include "content/sound/SoundKit.h"

namespace bs::sound {

// The pop of a group: a bubble bursting, then a major arpeggio on a bell. Each step of the
// combo starts higher, rings brighter and climbs one note further.
AudioClip combo(int level) {
    level = std::clamp(level, 1, 6);
    static const float roots[] = {72, 74, 76, 79, 81, 84};
    const float root = roots[level - 1];
    const float bright = static_cast<float>(level);
    Buffer b = silence(0.6f);
    addBubble(b, 0.0f, midiHz(root - 5.0f), 0.07f, 0.9f);
    const float steps[] = {0.0f, 4.0f, 7.0f, 12.0f};
    const int notes = level >= 4 ? 4 : 3;
    for (int i = 0; i < notes; ++i) {
        float at = 0.02f + 0.06f * static_cast<float>(i);
        addTone(b, {.start = at, .length = 0.58f - at, .hz0 = midiHz(root + steps[i]), .gain = i == notes - 1 ? 1.0f : 0.8f,
                    .attack = 0.003f, .decay = 0.16f, .release = 0.06f,
                    .partials = {{1.0f, 1.0f},
                                 {2.0f, 0.2f + 0.05f * bright, 0.6f},
                                 {3.0f, 0.08f + 0.04f * bright, 0.4f},
                                 {4.2f, 0.03f + 0.03f * bright, 0.3f}}});
    }
    return finish("combo" + std::to_string(level), std::move(b), 0.6f);
}

AudioClip swish(const std::string& name, float fromHz, float toHz, float peakAt) {
    Buffer b = silence(0.35f);
    addNoise(b, {.length = 0.35f, .hz0 = fromHz, .hz1 = toHz, .q = 1.4f, .attack = 0.001f, .release = 0.01f,
                 .shape = [peakAt](float u) { return swell(u, peakAt); }});
    // A second, narrower band on top gives the air a sense of speed.
    addNoise(b, {.length = 0.35f, .hz0 = fromHz * 1.6f, .hz1 = toHz * 1.6f, .q = 4.0f, .gain = 0.35f,
                 .attack = 0.001f, .release = 0.01f, .shape = [peakAt](float u) { return swell(u, peakAt); }});
    // A soft whistle under the air, gliding the same way, makes it a movement rather than a hiss.
    Buffer whistle = silence(0.35f);
    addTone(whistle, {.length = 0.35f, .hz0 = fromHz * 0.8f, .hz1 = toHz * 0.3f, .gain = 0.25f, .attack = 0.001f,
                      .release = 0.01f});
    shapeAll(whistle, [peakAt](float u) { return swell(u, peakAt); });
    for (size_t i = 0; i < b.size(); ++i) b[i] += whistle[i];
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

// The rainbow blast: a soft thump under a quick run up a major chord, one bell per colour.
AudioClip boom() {
    Buffer b = silence(0.9f);
    addNoise(b, {.length = 0.5f, .hz0 = 900.0f, .hz1 = 120.0f, .q = 0.7f, .pass = Pass::Low, .gain = 0.6f,
                 .attack = 0.004f, .decay = 0.12f, .release = 0.15f});
    addTone(b, {.length = 0.6f, .hz0 = 110.0f, .hz1 = 45.0f, .gain = 0.9f, .attack = 0.003f, .decay = 0.14f,
                .release = 0.2f, .partials = {{1.0f, 1.0f}, {2.0f, 0.3f, 0.5f}}});
    const float run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        addTone(b, {.start = 0.03f + 0.045f * static_cast<float>(i), .length = 0.6f, .hz0 = midiHz(run[i]), .gain = 0.35f,
                    .attack = 0.002f, .decay = 0.18f, .release = 0.12f,
                    .partials = {{1.0f, 1.0f}, {2.0f, 0.3f, 0.5f}, {3.01f, 0.12f, 0.35f}}});
    return finish("Boom", std::move(b), 0.65f);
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

// Balls dropping off the field: one soft wooden tap per ball, close together, so the count
// is heard as a patter (a big drop rattles longer).
AudioClip fall(int balls) {
    balls = std::clamp(balls, 1, 8);
    const float spacing = 0.05f;
    Buffer b = silence(0.12f + spacing * static_cast<float>(balls));
    float at = 0.0f;
    for (int i = 0; i < balls; ++i) {
        const float hz = Random::rangeF(520.0f, 900.0f);
        const float gain = 1.0f - 0.05f * static_cast<float>(i);
        addTone(b, {.start = at, .length = 0.08f, .hz0 = hz, .hz1 = hz * 0.85f, .gain = gain, .attack = 0.001f,
                    .decay = 0.018f, .release = 0.02f, .partials = {{1.0f, 1.0f}, {2.7f, 0.35f, 0.5f}}});
        addNoise(b, {.start = at, .length = 0.015f, .hz0 = 1800.0f, .q = 2.0f, .gain = 0.25f * gain, .attack = 0.0005f,
                     .decay = 0.004f, .release = 0.006f});
        at += spacing * Random::rangeF(0.85f, 1.25f);  // uneven, yet every tap heard on its own
    }
    return finish("fall" + std::to_string(balls), std::move(b), 0.4f + 0.03f * static_cast<float>(balls));
}

// The fire ball leaving: a low roar that swells and fades, with a few crackles in it.
AudioClip fire() {
    const float length = 0.6f;
    Buffer b = silence(length);
    addNoise(b, {.length = length, .hz0 = 250.0f, .hz1 = 900.0f, .q = 0.9f, .pass = Pass::Low, .attack = 0.001f,
                 .release = 0.01f, .shape = [](float u) { return swell(u, 0.25f); }});
    for (int i = 0; i < 10; ++i)
        addNoise(b, {.start = Random::rangeF(0.02f, 0.42f), .length = 0.012f, .hz0 = Random::rangeF(1500.0f, 3500.0f),
                     .q = 3.0f, .gain = Random::rangeF(0.2f, 0.45f), .attack = 0.0005f, .decay = 0.003f,
                     .release = 0.005f});
    return finish("fire", std::move(b), 0.55f);
}

// A cloud ball taking a colour: a breath of air and a soft high chime.
AudioClip cloud() {
    Buffer b = silence(0.4f);
    addNoise(b, {.length = 0.3f, .hz0 = 700.0f, .hz1 = 1800.0f, .q = 1.2f, .gain = 0.6f, .attack = 0.001f,
                 .release = 0.01f, .shape = [](float u) { return swell(u, 0.3f); }});
    addTone(b, {.start = 0.05f, .length = 0.35f, .hz0 = midiHz(86), .gain = 0.5f, .attack = 0.004f, .decay = 0.12f,
                .release = 0.08f, .partials = {{1.0f, 1.0f}, {2.0f, 0.2f, 0.5f}}});
    return finish("cloud", std::move(b), 0.45f);
}

}  // namespace bs::sound
