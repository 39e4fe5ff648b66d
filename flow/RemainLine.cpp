/*
 * Draws a horizontal line at the height of its own object. Both public operations only choose the
 * two x ends and leave the drawing to setEnds().
 */
#include "flow/RemainLine.h"

#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace bs {

void RemainLine::start() {
    line = gameObject().getRef<LineRenderer>();
    // The two camera sizes of the older screen fits put the line just under the top.
    if (Camera* cam = Camera::main()) {
        if (cam->orthographicSize == 5.0f)
            transform().setPosition({0, 5.8f, 0});
        else if (cam->orthographicSize == 6.0f)
            transform().setPosition({0, 6.7f, 0});
    }
    // Must follow the positioning above, because setEnds() reads the object's y at that moment.
    ResetLine();
}

void RemainLine::remapRefs(RefRemapper& r) { r(line); }

void RemainLine::setEnds(float left, float right) {
    LineRenderer* l = line.get();
    if (!l) return;
    const float y = transform().position().y;
    l->setCount(2);
    l->setPosition(0, {left, y, 0});
    l->setPosition(1, {right, y, 0});
}

// Step 4 gives ends at -6 and 6; at step 16 they meet at 0.
void RemainLine::UpdateLine(float step) { setEnds(step * 0.5f - 8, 8 - step * 0.5f); }

void RemainLine::ResetLine() { setEnds(-8, 8); }

}  // namespace bs
