#pragma once
/// Drives the snow's particle system by intensity (see WeatherController); a storm drives the
/// flakes sideways at a constant -30 units/s and lets them live 15 s.
#include "scenery/WeatherController.h"

namespace bs {

class SnowController : public WeatherController<SnowController> {
public:
    /// The snow's particle system, from the scene content.
    Ref<ParticleSystem> SnowParticle;

    ParticleSystem* particle() const { return SnowParticle.get(); }
    static void storm(ParticleSystem& velocity, ParticleSystem& main);
};

}  // namespace bs
