/*
 * Tests the height on each update and leaves an object that has no scene alone.
 */
#include "scenery/descan.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bs {

void descan::update() {
    if (transform().position().y < -10)
        if (Scene* s = gameObject().scene())
            s->destroy(&gameObject());
}

}  // namespace bs
