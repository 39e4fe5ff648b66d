/*
 * Scales movement by frame time; wrapping adds 16, so x = -8.1 becomes 7.9.
 */
#include "scenery/maybay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bs {

void maybay::update() {
    Vector3 p = transform().position();
    p.x += thanhv * g * Time::deltaTime();
    if (p.x < -8)
        p.x += 16;
    transform().setPosition(p);
}

}  // namespace bs
