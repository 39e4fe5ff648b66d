#pragma once
/// A butterfly that crosses the screen from one side to the other and is gone as soon as it
/// leaves the band -4 < x < 4, or when a flying ball touches it.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class butterfly : public Behaviour<butterfly> {
public:
    Vector3 tempPosition;
    Vector3 targetPrepare;
    bool started = false;
    bool isPaused = false;
    bool arcadeMode = false;
    float startTime = 0;
    /// 1: enters from the right; anything else: from the left, mirrored.
    int revertButterFly = 0;

    void start() override;
    void update() override;
    void onTriggerEnter2D(Collider2D& other) override;

    void flyTo(Vector2 v) { bounceTo({v.x, v.y, 0}); }
    /// Flies in a straight line from here to `v` (x, y; z stays).
    void bounceTo(Vector3 v);
    /// The flight: 1 unit of blend a second (0.3 in arcade mode), ends near the target.
    Routine bonceCoroutine();
};

}  // namespace bs
