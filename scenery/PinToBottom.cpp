/*
 * Recomputes the height every frame, following camera moves and zooms: camera y 1, size 8.6 and
 * above 0 give -7.6.
 */
#include "scenery/PinToBottom.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace bs {

void PinToBottom::update() {
    Camera* cam = Camera::main();
    if (!cam)
        return;
    float y = cam->transform().position().y - cam->orthographicSize + above;
    Vector3 p = transform().position();
    if (p.y != y)
        transform().setPosition({p.x, y, p.z});
}

}  // namespace bs
