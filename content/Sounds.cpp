#include "content/Sounds.h"
#include "flow/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <cstring>
#include <random>

#include "content/sound/SoundKit.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/core/Random.h"

namespace bs {

namespace {

using namespace sound;

// Own seed, so the noise in the sounds is the same on every run whatever the game seeds.
constexpr uint64_t kSoundSeed = 0xB100'5407ull;

// Each clip draws its noise from the game's generator under a seed of its own (the sound
// seed and its name), then hands the generator back as it was: a clip sounds the same
// whichever clips were made before it, and making one on first use does not shift a
// seeded run.
std::vector<int16_t> madeAlone(const std::string& name, AudioClip (*make)()) {
    const std::mt19937_64 saved = Random::engine();
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char ch : name)
        h = (h ^ ch) * 0x100000001b3ull;
    Random::seed(kSoundSeed ^ h);
    AudioClip made = make();
    Random::engine() = saved;
    return std::move(made.samples);
}

AudioClip lazy(std::string name, AudioClip (*make)()) {
    AudioClip c;
    c.name = name;
    c.sampleRate = kRate;
    c.lasting = true;  // every clip of the game is kept until the end
    c.make = [name, make] { return madeAlone(name, make); };
    return c;
}

// The effects by name; none is made until it is first needed.
std::vector<AudioClip> listEffects() {
    std::vector<AudioClip> all;
    all.push_back(lazy("click", click));
    all.push_back(lazy("combo1", [] { return combo(1); }));
    all.push_back(lazy("combo2", [] { return combo(2); }));
    all.push_back(lazy("combo3", [] { return combo(3); }));
    all.push_back(lazy("combo4", [] { return combo(4); }));
    all.push_back(lazy("combo5", [] { return combo(5); }));
    all.push_back(lazy("combo6", [] { return combo(6); }));
    all.push_back(lazy("swish1", [] { return swish("swish1", 350.0f, 3200.0f, 0.08f); }));
    all.push_back(lazy("swish2", [] { return swish("swish2", 3200.0f, 350.0f, 0.4f); }));
    all.push_back(lazy("bug", bug));
    all.push_back(lazy("bugDissapier", bugVanish));
    all.push_back(lazy("pops", pops));
    all.push_back(lazy("boiling", boiling));
    all.push_back(lazy("hit", hit));
    all.push_back(lazy("kreakWheel", creak));
    all.push_back(lazy("spark", spark));
    all.push_back(lazy("winSound", winSound));
    all.push_back(lazy("gameOver", gameOver));
    all.push_back(lazy("scoringStar", scoringStar));
    all.push_back(lazy("scoring", scoring));
    all.push_back(lazy("alert", alert));
    all.push_back(lazy("aplauds", applause));
    all.push_back(lazy("OutOfMoves", outOfMoves));
    all.push_back(lazy("Boom", boom));
    all.push_back(lazy("black_hole", blackHole));
    all.push_back(lazy("coins", coins));
    all.push_back(lazy("fall1", [] { return fall(1); }));
    all.push_back(lazy("fall2", [] { return fall(2); }));
    all.push_back(lazy("fall3", [] { return fall(3); }));
    all.push_back(lazy("fall4", [] { return fall(4); }));
    all.push_back(lazy("fall5", [] { return fall(5); }));
    all.push_back(lazy("fall6", [] { return fall(6); }));
    all.push_back(lazy("fall7", [] { return fall(7); }));
    all.push_back(lazy("fall8", [] { return fall(8); }));
    all.push_back(lazy("fire", fire));
    all.push_back(lazy("cloud", cloud));
    return all;
}

std::vector<AudioClip>& effects() {
    static std::vector<AudioClip> list = listEffects();
    return list;
}

const AudioClip* named(const std::string& name) {
    for (const AudioClip& clip : effects())
        if (clip.name == name)
            return &clip;
    return nullptr;
}

}  // namespace

const std::vector<AudioClip>& Sounds::all() {
    for (const AudioClip& clip : effects())
        clip.ready();
    return effects();
}

const AudioClip* Sounds::find(const std::string& name) {
    const AudioClip* clip = named(name);
    if (clip)
        clip->ready();
    return clip;
}

void Sounds::registerClips() {
    // The sound bank gets the clips unmade: only a device that can be heard makes them.
    ClipRegistry::fill([](const std::string& name) { return named(name); });
}

const AudioClip& Sounds::music() {
    static const AudioClip loop = lazy("music", makeMusic);
    return loop;
}

void Sounds::addSoundBankAndMusic(Scene& s) {
    GameObject* sound = s.create("SoundBase");
    sound->addComponent<AudioSource>();
    sound->addComponent<SoundBase>();
    GameObject* music = s.create("Music");
    auto* ms = music->addComponent<AudioSource>();
    ms->loop = true;
    ms->playOnAwake = true;
    ms->clip = &Sounds::music();
}

}  // namespace bs
