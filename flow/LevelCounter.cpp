#include "flow/LevelCounter.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace bs {

void LevelCounter::start() {
    THIS = gameObject().getRef<LevelCounter>();
    if (Scene* s = gameObject().scene()) s->dontDestroyOnLoad(&gameObject());
}

}  // namespace bs
