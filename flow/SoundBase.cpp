/*
 * Holds the game's sound clips and plays them through one audio source. awake() publishes the bank
 * in Instance and looks up the clips by name; callers then pass one of those clips to the static
 * play(), which finds the bank and its source again on each call.
 */
#include "flow/SoundBase.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/core/GameObject.h"

namespace bs {

void SoundBase::awake() {
    Instance = gameObject().getRef<SoundBase>();
    loadClips();
}

// Can be run again: the combo list is cleared before refilling, and the other fields are
// overwritten.
void SoundBase::loadClips() {
    click = ClipRegistry::find("click");
    // Missing entries stay as empty slots so that combo level n always sits at index n - 1.
    combo.clear();
    for (int i = 1; i <= 6; ++i) combo.push_back(ClipRegistry::find("combo" + std::to_string(i)));
    // The list has two slots even if a name is not found, so swish[1] stays a valid index.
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
}

AudioSource* SoundBase::source() const { return getComponent<AudioSource>(); }

void SoundBase::play(const AudioClip* clip) {
    if (!clip) return;
    SoundBase* bank = Instance.get();
    if (!bank) return;
    if (AudioSource* src = bank->source()) src->playOneShot(clip);
}

}  // namespace bs
