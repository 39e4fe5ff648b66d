/*
 * Plays an object's sounds through the shared `SoundBase`; without an instance both calls do
 * nothing, as does `Stop` with no swishes.
 */
#include "scenery/SoundParticle.h"

#include "flow/SoundBase.h"

namespace bs {

void SoundParticle::Stop() {
    if (auto* sb = SoundBase::Instance.get())
        if (!sb->swish.empty())
            SoundBase::play(sb->swish[0]);
}

void SoundParticle::Hit() {
    if (auto* sb = SoundBase::Instance.get())
        SoundBase::play(sb->hit);
}

}  // namespace bs
