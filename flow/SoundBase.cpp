#include "flow/SoundBase.h"

#include <string>

#include "content/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace bs {

void SoundBase::awake() {
    Instance = gameObject().getRef<SoundBase>();
    loadClips();
}

void SoundBase::loadClips() {
    click = Sounds::find("click");
    // Missing entries stay as empty slots so that combo level n always sits at index n - 1.
    combo.clear();
    for (int i = 1; i <= 6; ++i) combo.push_back(Sounds::find("combo" + std::to_string(i)));
    swish = {Sounds::find("swish1"), Sounds::find("swish2")};
    bug = Sounds::find("bug");
    bugDissapier = Sounds::find("bugDissapier");
    pops = Sounds::find("pops");
    boiling = Sounds::find("boiling");
    hit = Sounds::find("hit");
    kreakWheel = Sounds::find("kreakWheel");
    spark = Sounds::find("spark");
    winSound = Sounds::find("winSound");
    gameOver = Sounds::find("gameOver");
    scoringStar = Sounds::find("scoringStar");
    scoring = Sounds::find("scoring");
    alert = Sounds::find("alert");
    aplauds = Sounds::find("aplauds");
    OutOfMoves = Sounds::find("OutOfMoves");
    Boom = Sounds::find("Boom");
    black_hole = Sounds::find("black_hole");
    coins = Sounds::find("coins");
}

AudioSource* SoundBase::source() const { return getComponent<AudioSource>(); }

void SoundBase::play(const AudioClip* clip) {
    if (!clip) return;
    SoundBase* bank = Instance.get();
    if (!bank) return;
    if (AudioSource* src = bank->source()) src->playOneShot(clip);
}

}  // namespace bs
