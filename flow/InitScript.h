#pragma once
/// The player's profile: lives, gems and boost stocks, mirrored into the settings store.
#include "field/GameTypes.h"
#include "platform/core/Component.h"

namespace bs {

class InitScript : public Behaviour<InitScript> {
public:
    static inline Ref<InitScript> Instance;
    static inline int openLevel = 0;
    static inline int Lifes = 99999;
    static inline int CapOfLife = 99999;
    static inline int Gems = 0;

    int FiveBallsBoost = 0, ColorBallBoost = 0, FireBallBoost = 0;
    bool BoostActivated = false;
    Target currentTarget = Target::Top;

    int executionOrder() const override { return -200; }
    void awake() override;
    void AddLife(int count);
    int GetLife() const { return Lifes; }
    int boostCount(BoostType t) const;
};

}  // namespace bs
