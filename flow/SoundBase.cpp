/*
 * Looks up the game's clips by name once on waking and plays them through one audio source. The
 * static calls reach the bank through Instance, so they do nothing until awake() has set it. Each
 * accepted request is also logged in `played` with the game time.
 */
#include "flow/SoundBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bs {

void SoundBase::awake() {
    Instance = gameObject().getRef<SoundBase>();
    loadClips();
}

void SoundBase::loadClips() {
    click = ClipRegistry::find("click");
    // Missing entries stay as empty slots so that combo level n always sits at index n - 1.
    combo.clear();
    for (int i = 1; i <= 6; ++i) combo.push_back(ClipRegistry::find("combo" + std::to_string(i)));
    swish = {ClipRegistry::find("swish1"), ClipRegistry::find("swish2")};
    bug = ClipRegistry::find("bug");
    bugDissapier = ClipRegistry::find("bugDissapier");
    pops = ClipRegistry::find("pops");
    boiling = ClipRegistry::find("boiling");
    hit = ClipRegistry::find("hit");
    kreakWheel = ClipRegistry::find("kreakWheel");
    spark = ClipRegistry::find("spark");
    winSound = ClipRegistry::find("winSound");
    gameOver = ClipRegistry::find("gameOver");
    scoringStar = ClipRegistry::find("scoringStar");
    scoring = ClipRegistry::find("scoring");
    alert = ClipRegistry::find("alert");
    aplauds = ClipRegistry::find("aplauds");
    OutOfMoves = ClipRegistry::find("OutOfMoves");
    Boom = ClipRegistry::find("Boom");
    black_hole = ClipRegistry::find("black_hole");
    coins = ClipRegistry::find("coins");
    // Emptied first so that loading again does not append a second set; as with combo, a missing
    // clip keeps its slot.
    fall.clear();
    for (int i = 1; i <= kFallClips; ++i) fall.push_back(ClipRegistry::find("fall" + std::to_string(i)));
    fire = ClipRegistry::find("fire");
    cloud = ClipRegistry::find("cloud");
}

float SoundBase::groupPitch(int size) {
    // Three balls or fewer give 0 steps and pitch 1; five give 2 steps, 2^(2/12) or about 1.12;
    // ten or more stop at 7 steps, about 1.5.
    const int steps = std::clamp(size - 3, 0, 7);
    return std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

float SoundBase::potPitch(int value) {
    // Small payouts return here, which also keeps zero and negative values away from the
    // logarithm.
    if (value <= 10) return 1.0f;
    // A payout of 20 is one doubling, 2^0.25 or about 1.19; 160 is four doublings and reaches the
    // cap of 2.
    return std::min(2.0f, std::pow(2.0f, 0.25f * std::log2(static_cast<float>(value) / 10.0f)));
}

void SoundBase::playFall(int count) {
    SoundBase* bank = Instance.get();
    if (!bank || count < 1 || bank->fall.empty()) return;
    // With eight clips, 3 balls play index 2 and 20 balls play index 7.
    play(bank->fall[static_cast<size_t>(std::min<int>(count, static_cast<int>(bank->fall.size())) - 1)]);
}

AudioSource* SoundBase::source() const { return getComponent<AudioSource>(); }

void SoundBase::play(const AudioClip* clip, float pitch) {
    // Clips the registry lacks are null, so callers can pass a field without checking it.
    if (!clip) return;
    SoundBase* bank = Instance.get();
    if (!bank) return;
    // Logged before the source is looked up, so a bank without an audio source still records the
    // request.
    bank->played.push_back({clip->name, Time::timeD()});
    if (AudioSource* src = bank->source()) src->playOneShot(clip, 1.0f, pitch);
}

}  // namespace bs
