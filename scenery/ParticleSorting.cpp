/*
 * Copies the sorting values once, at start; changing sortingOrder later does not reach the
 * particle system.
 */
#include "scenery/ParticleSorting.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace bs {

void ParticleSorting::start() {
    if (ParticleSystem* ps = getComponent<ParticleSystem>()) {
        ps->sortingLayer = 2;
        ps->sortingOrder = sortingOrder;
    }
}

}  // namespace bs
