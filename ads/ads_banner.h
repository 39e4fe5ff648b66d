#pragma once
/// The game scene's side of the wrapper path: shows the banner and keeps the interstitial
/// credit `j`, which each level started raises (1 up to level 30, 2 beyond). On entering
/// `Win` with a credit above 1 it asks for an interstitial; a credit is spent when the advert
/// shows or waits for its load, or when another advert already had the moment, and kept when
/// the pacing refuses it (early in the level, too soon after the last one).
#include "platform/core/Component.h"

namespace bs {

class AdmobKELDO;
class AdmobKELDO_Interstitial;

class ads_banner : public Behaviour<ads_banner> {
public:
    Ref<AdmobKELDO> x;
    Ref<AdmobKELDO_Interstitial> y;
    int t = 0;
    /// The interstitial credit of the run.
    static inline int j = 0;

    void awake() override;
    void start() override;
    void update() override;
    /// Asks for an interstitial (bindable to a button).
    void showinter();

private:
    bool m_winSeen = false;
};

}  // namespace bs
