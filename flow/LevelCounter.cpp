/*
 * Publishes the component through THIS, then asks its scene to preserve the object.
 */
#include "flow/LevelCounter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bs {

void LevelCounter::start() {
    THIS = gameObject().getRef<LevelCounter>();
    if (Scene* s = gameObject().scene()) s->dontDestroyOnLoad(&gameObject());
}

}  // namespace bs
