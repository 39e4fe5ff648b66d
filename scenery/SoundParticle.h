#pragma once
/// Sounds that scene content plays through an effect: a swish when it stops, a hit.
#include "platform/core/Component.h"

namespace bs {

class SoundParticle : public Behaviour<SoundParticle> {
public:
    /// Plays the first swish at full volume.
    void Stop();
    /// Plays the hit at full volume.
    void Hit();
};

}  // namespace bs
