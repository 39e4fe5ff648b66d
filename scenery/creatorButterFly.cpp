/*
 * Spawns a butterfly from the current prefab and tells it which side to enter from; without a
 * prefab a call makes nothing.
 */
#include "scenery/creatorButterFly.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "scenery/butterfly.h"

namespace bs {

void creatorButterFly::createButterFly(int revertButterFly) {
    if (!thePrefab)
        return;
    GameObject* b = Scene::current().instantiate(*thePrefab, thePrefab->transform().position(), transform().rotation());
    // The side must be in place before the butterfly's own `start`, which reads it to choose
    // position and direction.
    if (auto* fly = b->getComponent<butterfly>())
        fly->revertButterFly = revertButterFly;
    Log::debug(std::string("butterfly from the ") + (revertButterFly == 1 ? "right" : "left") + " at " +
               std::to_string(Time::time()) + " s");
}

}  // namespace bs
