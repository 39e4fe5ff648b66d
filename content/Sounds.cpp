#include "content/Sounds.h"

#include <random>

#include "content/sound/SoundKit.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/core/Random.h"

namespace bs {

namespace {

using namespace sound;

// Own seed, so the noise in the sounds is the same on every run whatever the game seeds.
constexpr uint64_t kSoundSeed = 0xB100'5407ull;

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

// One fixed order across the families: each effect's noise starts where the one before left
// the generator, so this order is part of every effect's samples.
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

void Sounds::registerClips() {
    ClipRegistry::fill([](const std::string& name) { return find(name); });
}

const AudioClip& Sounds::music() {
    static const AudioClip loop = withOwnRandom(makeMusic);
    return loop;
}

}  // namespace bs
