#pragma once
/// A collected target: it counts towards the field controller's target counter and, during
/// play, dips and then flies up to the target counter before it goes. A target that rests (one
/// made before play, or while the game was not in play) flies off once the level is won, so
/// none stays over the won panel.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class SmoothMove : public Behaviour<SmoothMove> {
public:
    /// World position of the target counter, where the scene shows none.
    Vector3 targetPos;

    /// Where the target counter of the heads-up display ("TargetIcon" under "Canvas") really
    /// is in the world now, or `fallback` when the scene has none.
    static Vector3 counterPosition(Vector3 fallback);

    void start() override;
    void update() override;
    /// The flight: counts the target (unless it counted already), then about 1.7 to 2.5 s of
    /// flight and the object goes.
    Routine StartMove();

private:
    bool m_counted = false, m_flying = false;
};

}  // namespace bs
