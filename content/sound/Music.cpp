// The background music: eight bars at 140 beats a minute that loop without a seam.
#include "content/sound/SoundKit.h"

namespace bs::sound {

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
    rollOff(b, true);
    normalize(b, 0.3f);  // the mixer sets its level under the effects
    return toClip("music", b);
}

}  // namespace bs::sound
