#pragma once
/// Tweens of scene objects: move a position (or one coordinate) to a target over a time
/// with an easing, then call a function. Several may run at once; a tween dies with its object.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/tween/ValueTween.h"

namespace bs {

class Tweener {
public:
    enum class Axis { All, X, Y, Z };
    /// Move the world position of `obj` to `target` over `seconds`.
    static void moveTo(GameObject* obj, Vector3 target, float seconds, EaseType ease = EaseType::linear,
                       std::function<void()> onComplete = {});
    /// Move the local position of `obj`.
    static void moveLocalTo(GameObject* obj, Vector3 target, float seconds, EaseType ease = EaseType::linear,
                            std::function<void()> onComplete = {});
    /// Move one world coordinate.
    static void moveAxis(GameObject* obj, Axis axis, float target, float seconds, EaseType ease = EaseType::linear,
                         std::function<void()> onComplete = {});
    static void stopAll(GameObject* obj);
    /// Advance every tween by the frame time (frame loop).
    static void update(float dt);
    static void clear();
};

}  // namespace bs
