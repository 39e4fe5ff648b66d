#pragma once
/// Spins its object about the view axis at `speed` degrees a second.
#include "platform/core/Component.h"

namespace bs {

class RotMy : public Behaviour<RotMy> {
public:
    float speed = 500;

    void update() override;
};

}  // namespace bs
