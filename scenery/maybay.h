#pragma once
/// A decorative mover that drifts along x at `thanhv` × `g` units a second (left with the
/// defaults) and comes back in from the other side after x = -8.
#include "platform/core/Component.h"

namespace bs {

class maybay : public Behaviour<maybay> {
public:
    float g = -9.8f;
    float thanhv = 0.3f;

    void update() override;
};

}  // namespace bs
