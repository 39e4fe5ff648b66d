#include "scenery/RotMy.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace bs {

void RotMy::update() { transform().rotateZ(speed * Time::deltaTime()); }

}  // namespace bs
