#include "scenery/AutoDestroy.h"

#include "platform/core/GameObject.h"

namespace bs {

void AutoDestroy::onEnable() {
    // A quick hide and show must not let the earlier timer cut the new showing short.
    cancelInvoke(&AutoDestroy::Hide);
    invoke(&AutoDestroy::Hide, 3);
}

void AutoDestroy::Hide() { gameObject().setActive(false); }

}  // namespace bs
