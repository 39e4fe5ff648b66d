// Sounds of the interface: buttons, panels, results and the shop.
#include "content/sound/SoundKit.h"

namespace bs::sound {

// Synthesises short clips in code. Each function that returns a clip allocates a buffer of silence
// with a length in seconds, layers tones and sometimes noise bursts into it at given start times,
// and moves the buffer into finish together with a name and a number. Start plus length of each
// layer stays within the buffer, so a change to one timing has to be checked against the silence
// call. Three of the clips, scoringStar, applause and coins, draw on Random, so their details come
// from the draws; the others use fixed values.
AudioClip click() {
    Buffer b = silence(0.05f);
    addTone(b, {.length = 0.05f, .hz0 = 1900.0f, .hz1 = 1500.0f, .attack = 0.001f, .decay = 0.007f, .release = 0.01f,
                .partials = {{1.0f, 1.0f}, {2.3f, 0.3f, 0.5f}}});
    // A breath of noise gives the tick its tactile edge.
    addNoise(b, {.length = 0.02f, .hz0 = 3500.0f, .gain = 0.4f, .attack = 0.0005f, .decay = 0.003f, .release = 0.005f});
    return finish("click", std::move(b), 0.45f);
}

namespace {
// Builds eight whole-number harmonics whose strength falls as k to the power 1.2, with the third
// value falling as 1/k. For k = 4 the entry is about {4, 0.19, 0.25}.
std::vector<Partial> brass() {
    std::vector<Partial> p;
    for (int k = 1; k <= 8; ++k)
        p.push_back({static_cast<float>(k), 1.0f / std::pow(static_cast<float>(k), 1.2f), 1.0f / static_cast<float>(k)});
    return p;
}
}  // namespace

AudioClip winSound() {
    Buffer b = silence(1.15f);
    // Three rising notes that the top note of the chord, 79, then completes. They start 0.12 s
    // apart but last 0.14 s, so neighbours overlap by 0.02 s and leave no gap.
    const float run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        addTone(b, {.start = 0.12f * static_cast<float>(i), .length = 0.14f, .hz0 = midiHz(run[i]), .gain = 0.8f,
                    .attack = 0.006f, .decay = 0.5f, .release = 0.04f, .partials = brass()});
    // Paired by index with gains. The first entry is the melody note, so it is the loudest and the
    // only one given vibrato; reordering one array means reordering the other and the i == 0 test.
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
    // Starts at 0.9 s, just before the third phrase note ends at 0.92 s, and runs to the very end
    // of the 1.6 s buffer while its pitch sags by 0.4 of a semitone.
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
    // The three arrays share an index. Each note starts where the previous one ends, and the last
    // closes at 0.6 + 0.65 = 1.25 s, which is the length of both buffers below.
    const float starts[] = {0.0f, 0.3f, 0.6f}, lengths[] = {0.3f, 0.3f, 0.65f}, notes[] = {58, 57, 56};
    // The dry notes go into their own buffer because the filter has to run over the finished mix.
    // It must be as long as b, since the loop below indexes both with the same s.
    Buffer raw = silence(1.25f);
    std::vector<Partial> buzz;
    for (int k = 1; k <= 12; ++k) buzz.push_back({static_cast<float>(k), 1.0f / static_cast<float>(k)});
    for (int i = 0; i < 3; ++i)
        addTone(raw, {.start = starts[i], .length = lengths[i], .hz0 = midiHz(notes[i]),
                      .hz1 = i == 2 ? midiHz(notes[i] - 1.5f) : 0.0f, .attack = 0.02f, .decay = 2.0f, .release = 0.05f,
                      .partials = buzz, .vibratoHz = i == 2 ? 6.0f : 0.0f, .vibratoDepth = i == 2 ? 0.015f : 0.0f});
    Buffer b = silence(1.25f);
    // Declared outside the loop so that the filter keeps its state from one sample to the next.
    Svf mute;
    for (size_t s = 0; s < b.size(); ++s) {
        float t = static_cast<float>(s) / kRate, open = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float u = (t - starts[i]) / lengths[i];
            // Here u is the position within note i. The range check picks the sounding note and
            // also keeps the sine from going negative, which pow with exponent 1.5 would turn into
            // NaN.
            if (u >= 0.0f && u < 1.0f) open = std::pow(std::sin(kPi * u), 1.5f);
        }
        // The cutoff swings between 300 and 1900. At t = 0.45 the second note has u = 0.5, so open
        // is 1 and the cutoff peaks; at the note edges it is back at 300.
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
    // Seven brief high sparkles at random moments. The latest can start at 0.32 s and end at 0.38
    // s, well inside the 0.6 s buffer.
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
    // Five semitones above the first note, and begun 0.015 s before that one ends so the two run
    // together. It finishes exactly at 0.16 s.
    addTone(b, {.start = 0.045f, .length = 0.115f, .hz0 = midiHz(88), .attack = 0.001f, .decay = 0.045f,
                .release = 0.03f, .partials = bright});
    return finish("scoring", std::move(b), 0.45f);
}

AudioClip alert() {
    Buffer b = silence(0.5f);
    const std::vector<Partial> nasal = {{1.0f, 1.0f}, {2.0f, 0.2f}, {3.0f, 0.3f}, {5.0f, 0.1f}};
    // Alternates 880 and 660, high first. Each tone lasts 0.11 s in a 0.125 s slot, so a 0.015 s
    // gap separates the beeps.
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
        // Period, stop time and tone are drawn once per person, which gives each clapper a steady
        // character; the smaller draws inside the loop vary the single claps around it.
        float period = Random::rangeF(0.17f, 0.28f);
        float stop = Random::rangeF(1.1f, 1.85f);
        float tone = Random::rangeF(900.0f, 2200.0f);
        // Stop is at most 1.85 s, so the last clap ends before 1.9 s of the 2 s buffer. The step
        // is at least 0.17 * 0.9 = 0.153 s, so the loop always advances.
        for (float t = Random::rangeF(0.0f, 0.15f); t < stop; t += period * Random::rangeF(0.9f, 1.1f)) {
            addNoise(b, {.start = t, .length = 0.045f, .hz0 = tone * Random::rangeF(0.9f, 1.1f), .q = 1.5f,
                         .gain = Random::rangeF(0.5f, 1.0f), .attack = 0.0008f, .decay = 0.012f, .release = 0.01f});
        }
    }
    // With u running from 0 to 1 over the clip, this fades in across the first 8 percent (0.16 s)
    // and out across the last 10 percent (0.2 s).
    shapeAll(b, [](float u) { return smoothstep(u / 0.08f) * smoothstep((1.0f - u) / 0.1f); });
    return finish("aplauds", std::move(b), 0.45f);
}

AudioClip coins() {
    Buffer b = silence(0.6f);
    // Inharmonic partials are what make a ting sound like metal and not like a flute.
    for (int i = 0; i < 8; ++i) {
        // The first coin is fixed near zero so that the sound answers at once instead of waiting
        // for a random start. The latest of the others ends at 0.33 + 0.26 = 0.59 s, just inside
        // the buffer.
        float at = i == 0 ? 0.003f : Random::rangeF(0.02f, 0.33f);
        float decay = Random::rangeF(0.06f, 0.11f);
        addTone(b, {.start = at, .length = 0.26f, .hz0 = Random::rangeF(2600.0f, 4200.0f),
                    .gain = Random::rangeF(0.5f, 1.0f), .attack = 0.001f, .decay = decay, .release = 0.05f,
                    .partials = {{1.0f, 1.0f}, {1.47f, 0.6f, 0.8f}, {2.09f, 0.4f, 0.6f}, {2.76f, 0.25f, 0.5f}}});
        // Reuses the same start as the tone, so the high-passed burst falls on the strike of its
        // own coin.
        addNoise(b, {.start = at, .length = 0.01f, .hz0 = 6000.0f, .pass = Pass::High, .gain = 0.2f,
                     .attack = 0.0005f, .decay = 0.002f, .release = 0.004f});
    }
    return finish("coins", std::move(b), 0.5f);
}

}  // namespace bs::sound
