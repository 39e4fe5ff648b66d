/*
 * Applies one level's rain and snow at scene start, using level 1 if no open level is stored.
 */
#include "scenery/LevelWeather.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

void LevelWeather::start() {
    // An empty std::function would throw when called.
    if (!table)
        return;
    const Weather w = table(PlayerPrefs::getInt(StoreKeys::OpenLevel, 1));
    if (GameObject* r = rain.get())
        if (auto* rc = r->getComponent<RainController>())
            rc->RainIntensity = w.rain;
    GameObject* s = snow.get();
    if (!s)
        return;
    // Snow is removed as a whole object, so its controller stays untouched.
    if (!w.snow) {
        if (Scene* sc = s->scene())
            sc->destroy(s);
        return;
    }
    if (auto* sc = s->getComponent<SnowController>())
        sc->RainIntensity = *w.snow;
}

}  // namespace bs
