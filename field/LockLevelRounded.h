#pragma once
/// Turns the round field: each shot that attaches turns it by a quarter of the impact
/// angle, eased every frame toward the new rotation.
#include "platform/core/Component.h"

namespace bs {

class LockLevelRounded : public Behaviour<LockLevelRounded> {
public:
    static inline Ref<LockLevelRounded> Instance;
    float angle = 0;
    Quaternion newRot;

    void start() override;
    void update() override;
    void Rotate(Vector3 _dir, Vector3 _ballPos);
};

}  // namespace bs
