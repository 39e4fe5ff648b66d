// Sounds of the creatures and their props: the bug, the boiling pot.
#include "content/sound/SoundKit.h"

namespace bs::sound {

// Builds three short clips by synthesis. Each function makes a silent buffer that fixes the clip's
// length, lays tones, bubbles or noise into it, and hands it to finish with a name and a level.
// The functions share no state here, so they can be called in any order.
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

AudioClip boiling() {
    Buffer b = silence(0.75f);
    for (int i = 0; i < 30; ++i)
        addBubble(b, Random::rangeF(0.01f, 0.62f), Random::rangeF(250.0f, 800.0f), Random::rangeF(0.04f, 0.09f),
                  Random::rangeF(0.3f, 1.0f));
    addNoise(b, {.length = 0.75f, .hz0 = 280.0f, .q = 0.7f, .pass = Pass::Low, .gain = 0.15f, .attack = 0.1f,
                 .release = 0.2f});
    // Fades the whole mix in over the first 12% and out over the last 35%: for 0.75 s that is 0.09
    // s and about 0.26 s.
    shapeAll(b, [](float u) { return smoothstep(u / 0.12f) * smoothstep((1.0f - u) / 0.35f); });
    return finish("boiling", std::move(b), 0.5f);
}

}  // namespace bs::sound
