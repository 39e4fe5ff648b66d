/*
 * Gives snow its share of a storm: one fixed sideways velocity, hence the random range switched
 * off.
 */
#include "scenery/SnowController.h"

namespace bs {

void SnowController::storm(ParticleSystem& velocity, ParticleSystem& main) {
    velocity.velocityOverLifetimeRandom = false;
    velocity.velocityOverLifetime.x = -30;
    main.startLifetime = 15;
}

}  // namespace bs
