/*
 * Scaling the angle by frame time keeps the spin rate independent of the frame rate.
 */
#include "scenery/RotMy.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace bs {

void RotMy::update() { transform().rotateZ(speed * Time::deltaTime()); }

}  // namespace bs
