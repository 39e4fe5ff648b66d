/*
 * Reports the scene's start to the advert pacing on awake; on start it sets the banner by the
 * visible flag, then lets a waiting interstitial show.
 */
#include "ads/hidden_banner.h"

#include "ads/AdPacing.h"
#include "ads/AdmobKELDO.h"
#include "ads/KELDO_GMA_Connector.h"
#include "field/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bs {

void hidden_banner::awake() { AdPacing::sceneStarted(); }

void hidden_banner::start() {
    AdmobKELDO* banner = nullptr;
    if (GameObject* o = Scene::current().find(ObjectNames::AdmobKELDO))
        banner = o->getComponent<AdmobKELDO>();
    // Falls back to the shared instance, which may be null too, hence the second test.
    if (!banner)
        banner = AdmobKELDO::instance.get();
    if (banner) {
        if (visible)
            banner->showBanner();
        else
            banner->hideBanner();
    }
    KELDO_GMA_Connector::showWaitingIfAllowed();
}

}  // namespace bs
