#pragma once
/// Makes the butterflies, on the level builder's object "Creator", when the field
/// controller's butterfly timer asks.
#include "platform/core/Component.h"

namespace bs {

class creatorButterFly : public Behaviour<creatorButterFly> {
public:
    GameObject* butterFly_hd = nullptr;
    GameObject* butterFly_ld = nullptr;
    GameObject* thePrefab = nullptr;

    void start() override { thePrefab = butterFly_hd; }
    /// One butterfly entering from the right (1) or the left (otherwise).
    void createButterFly(int revertButterFly);
};

}  // namespace bs
