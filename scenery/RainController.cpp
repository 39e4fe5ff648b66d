/*
 * Gives rain its share of a storm, applied by the base class when the intensity becomes `Stormy`.
 */
#include "scenery/RainController.h"

namespace bs {

void RainController::storm(ParticleSystem& velocity, ParticleSystem& main) {
    velocity.velocityOverLifetimeRandom = true;
    velocity.velocityOverLifetime.x = -1.8f;
    velocity.velocityOverLifetimeMax.x = -2.5f;
    // Equal bounds leave the vertical drift without a random part.
    velocity.velocityOverLifetimeMax.y = velocity.velocityOverLifetime.y;
    main.startLifetime = 20;
}

}  // namespace bs
