#pragma once
/// One dot of the aiming line: runs on a loop from its own place to the next dot's place.
#include "platform/core/Component.h"

namespace bs {

class LinePoint : public Behaviour<LinePoint> {
public:
    float speed = 5;
    Vector2 startPoint;
    Vector2 nextPoint;

    void awake() override;
    void update() override;
};

}  // namespace bs
