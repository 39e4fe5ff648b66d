#pragma once
/// Turns rain drops that hit the ground or water into splashes (see ParticleSplashes).
#include "scenery/ParticleSplashes.h"

namespace bs {

class RainParticleCollisionProcess : public ParticleSplashes<RainParticleCollisionProcess> {
public:
    Ref<ParticleSystem> RainWaterSplash, RainGroundSplash;

    ParticleSystem* waterSplash() const { return RainWaterSplash.get(); }
    ParticleSystem* groundSplash() const { return RainGroundSplash.get(); }
};

}  // namespace bs
