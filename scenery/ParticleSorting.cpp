#include "scenery/ParticleSorting.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

namespace bs {

void ParticleSorting::start() {
    if (ParticleSystem* ps = getComponent<ParticleSystem>()) {
        ps->sortingLayer = 2;
        ps->sortingOrder = sortingOrder;
    }
}

}  // namespace bs
