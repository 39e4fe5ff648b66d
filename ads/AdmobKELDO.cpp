/*
 * Forwards banner calls to the connector, which holds the banner itself. The static calls go
 * through the one registered instance, so they do nothing before its awake has run.
 */
#include "ads/AdmobKELDO.h"

#include "ads/KELDO_GMA_Connector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bs {

void AdmobKELDO::awake() {
    // A duplicate must leave before RequestBanner, which would replace the shared banner with a
    // new one made from the duplicate's settings.
    if (AdmobKELDO* other = instance.get(); other && other != this) {
        if (Scene* s = gameObject().scene())
            s->destroy(&gameObject());
        return;
    }
    if (Scene* s = gameObject().scene())
        s->dontDestroyOnLoad(&gameObject());
    instance = gameObject().getRef<AdmobKELDO>();
    KELDO_GMA_Connector::RequestBanner(BannerAdUnitID, toAdSize(AdvertisementSize), AdvertisementPosition,
                                       TestDeviceIds, ShowOnLoad);
}

void AdmobKELDO::showBanner() { KELDO_GMA_Connector::ShowBanner(); }
void AdmobKELDO::hideBanner() { KELDO_GMA_Connector::HideBanner(); }

void AdmobKELDO::showBannerStatic() {
    if (AdmobKELDO* b = instance.get())
        b->showBanner();
}

void AdmobKELDO::hideBannerStatic() {
    if (AdmobKELDO* b = instance.get())
        b->hideBanner();
}

}  // namespace bs
