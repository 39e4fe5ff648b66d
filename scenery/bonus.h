#pragma once
/// A pickup drifting across the screen, slowly at first and faster as it goes: the liana
/// bonus ("bonus_liana" in its name) switches the electric liana on when a flying ball takes
/// it; the score bonus ("bonus_score") is only taken. Gone when it leaves -4 < x < 4.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class bonus : public Behaviour<bonus> {
public:
    int revertButterFly = 0;
    Vector3 target;
    float timed = 0;

    void awake() override;
    void update() override;
    void onTriggerEnter2D(Collider2D& other) override;

    /// Waits 0.2 s; nothing else.
    Routine flyUp();
};

}  // namespace bs
