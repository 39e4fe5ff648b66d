#pragma once
/// Orthographic camera: `orthographicSize` is half the visible height in world units.
#include "platform/core/Component.h"

namespace bs {

class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 7.1f;
    Color backgroundColor = Color::hex(0x9fd6f5);
    /// World units the picture is drawn shifted by (a shake): nothing of the world moves, and
    /// screen and world points convert as without it.
    Vector2 drawOffset;

    /// The camera of the object tagged "MainCamera", or nullptr.
    static Camera* main();
    Vector3 screenToWorldPoint(Vector2 screen) const;
    Vector2 worldToScreenPoint(Vector3 world) const;
    /// Half the visible width in world units.
    float halfWidth() const;
};

}  // namespace bs
