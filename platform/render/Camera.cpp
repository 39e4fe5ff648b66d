/*
 * Converts between screen pixels and world units using the camera's position, its orthographicSize
 * and the current screen size; the two point conversions undo each other in x and y and ignore
 * depth.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace bs {

Camera* Camera::main() {
    Scene* s = Scene::currentOrNull();
    if (!s) return nullptr;
    GameObject* o = s->findWithTag("MainCamera");
    return o ? o->getComponent<Camera>() : nullptr;
}

float Camera::halfWidth() const {
    return orthographicSize * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::screenToWorldPoint(Vector2 p) const {
    Vector3 c = transform().position();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Screen y grows downwards and world y upwards, hence the swapped subtraction. At 1280x720
    // with size 7.1 and the camera at the origin, pixel (0, 0) gives about (-12.62, 7.1).
    return {c.x + (p.x / w - 0.5f) * 2.0f * halfWidth(), c.y + (0.5f - p.y / h) * 2.0f * orthographicSize, 0};
}

Vector2 Camera::worldToScreenPoint(Vector3 p) const {
    Vector3 c = transform().position();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {((p.x - c.x) / (2.0f * halfWidth()) + 0.5f) * w, (0.5f - (p.y - c.y) / (2.0f * orthographicSize)) * h};
}

}  // namespace bs
