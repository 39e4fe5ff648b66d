#pragma once
/// Sounds that scene content gives an object: a swish when it stops, a hit. The butterflies
/// and pickups carry one and sound it when a shot takes them.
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
