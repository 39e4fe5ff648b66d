#pragma once
/// Drives the rain's particle system by intensity (see WeatherController); a storm tilts the
/// drops with a random drift of -2.5 to -1.8 units/s and lets them live 20 s.
#include "scenery/WeatherController.h"

namespace bs {

class RainController : public WeatherController<RainController> {
public:
    /// The rain's particle system, from the scene content.
    Ref<ParticleSystem> RainParticle;

    ParticleSystem* particle() const { return RainParticle.get(); }
    static void storm(ParticleSystem& velocity, ParticleSystem& main);
};

}  // namespace bs
