#pragma once
/// The banner wrapper: one for the whole run (a second one removes itself), kept across scene
/// loads. At creation it asks the connector for its banner.
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "platform/core/Component.h"

namespace bs {

class AdmobKELDO : public Behaviour<AdmobKELDO> {
public:
    static inline Ref<AdmobKELDO> instance;

    std::string BannerAdUnitID;
    std::vector<std::string> TestDeviceIds;
    AdSizeEnum AdvertisementSize = AdSizeEnum::SmartBanner;
    bool ShowOnLoad = false;
    AdPosition AdvertisementPosition = AdPosition::Bottom;

    void awake() override;
    void showBanner();
    void hideBanner();
    /// The same without an instance: nothing when there is none.
    static void showBannerStatic();
    static void hideBannerStatic();
};

}  // namespace bs
