#pragma once
/// Draws the particle system on its object in the "Effects" sorting layer (number 2) with
/// its own sorting order.
#include "platform/core/Component.h"

namespace bs {

class ParticleSorting : public Behaviour<ParticleSorting> {
public:
    int sortingOrder = 1;

    void start() override;
};

}  // namespace bs
