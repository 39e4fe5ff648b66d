/*
 * Destroys its own object at start when the stored rate flag is 1; an unset flag reads as 0.
 */
#include "ads/ratehidden.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

void ratehidden::start() {
    if (PlayerPrefs::getInt(StoreKeys::rate, 0) == 1)
        if (Scene* s = gameObject().scene())
            s->destroy(&gameObject());
}

}  // namespace bs
