#pragma once
/// Turns snow flakes that hit the ground or water into splashes (see ParticleSplashes).
#include "scenery/ParticleSplashes.h"

namespace bs {

class SnowParticleCollisionProcess : public ParticleSplashes<SnowParticleCollisionProcess> {
public:
    Ref<ParticleSystem> SnowWaterSplash, SnowGroundSplash;

    ParticleSystem* waterSplash() const { return SnowWaterSplash.get(); }
    ParticleSystem* groundSplash() const { return SnowGroundSplash.get(); }
};

}  // namespace bs
