#pragma once
/// The slides of a ball: into the catapult, to a point, one row down; and the catapult
/// side's copy of the group search step.
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class bouncer : public Behaviour<bouncer> {
public:
    Vector3 tempPosition;
    Vector3 targetPrepare;
    bool startBounce = false;
    float startTime = 0;
    float offset = 0;

    void awake() override;
    void bounceToCatapult(Vector3 vector3);
    void newBall();
    void bounceTo(Vector3 vector3);
    void dropDown();
    void checkNextNearestColor(std::vector<Ref<GameObject>>& b, int counter);
    static bool findInArray(const std::vector<Ref<GameObject>>& b, const GameObject* destObj);
};

}  // namespace bs
