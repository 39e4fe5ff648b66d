#pragma once
/// The player's profile: lives, gems and boost stocks, mirrored into the settings store.
#include "field/GameTypes.h"
#include "platform/core/Component.h"

namespace bs {

class InitScript : public Behaviour<InitScript> {
public:
    static inline Ref<InitScript> Instance;
    static inline int openLevel = 0;
    /// Mirrors of the sound and music switches (the store keys "Sound" and "Music" hold them).
    static inline bool sound = false;
    static inline bool music = false;
    /// Gems of the gem pack the player last chose, waiting to be granted.
    static inline int waitedPurchaseGems = 0;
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
    void RestoreLifes();
    int boostCount(BoostType t) const;

    /// Change the gem balance and flush. SpendGems does not test the balance: callers do.
    void AddGems(int count);
    void SpendGems(int count);
    /// Read the three boost stocks from the store.
    void ReloadBoosts();
    /// Pay `price` gems for `count` boosts of a kind (stored, flushed).
    void BuyBoost(BoostType boostType, int count, int price);
    /// Use one boost: five more moves, or the boost loaded into the catapult's ball.
    void SpendBoost(BoostType boostType);
};

}  // namespace bs
