#pragma once
/// The player's profile: lives, gems, boost stocks and the level chosen on the map. The
/// values are process-wide and outlive scenes; every scene carries one InitScript, which
/// registers itself as `Instance`, reads the store at creation and writes it back when the
/// application pauses or the component becomes inactive. Every change of gems, lives, boosts
/// or the chosen level is written and flushed at once.
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "platform/core/Component.h"

namespace bs {

class InitScript : public Behaviour<InitScript> {
public:
    // ---- process-wide ----
    static inline Ref<InitScript> Instance;
    /// The level last chosen on the map.
    static inline int openLevel = 0;
    /// Mirrors of the sound and music switches (written by their buttons).
    static inline bool sound = false;
    static inline bool music = false;
    /// Gems of the pack the player chose, granted by PurchaseSucceded.
    static inline int waitedPurchaseGems = 0;
    static inline bool FirstTime = false;
    static inline int Lifes = 99999;
    static inline int CapOfLife = 99999;
    static inline int Gems = 0;
    /// Seconds left until the next life.
    static inline float RestLifeTimer = 0;
    /// When the player last left, as ISO 8601 UTC text; empty when never.
    static inline std::string DateOfExit;
    /// Set to now by the life timer while it waits (seconds since the epoch).
    static inline long long DateOfRestLife = 0;
    /// The last text the life timer showed.
    static inline std::string timeForReps;
    static inline bool boostPurchased = false;

    // ---- per scene ----
    int FiveBallsBoost = 0, ColorBallBoost = 0, FireBallBoost = 0;
    /// Set when a boost is spent; the ball clears it when launched.
    bool BoostActivated = false;
    /// The target kind of every level, by level number (editor content).
    std::vector<Target> targets;
    /// Target kind of the chosen level (shown on the map).
    Target currentTarget = Target::Top;

    int executionOrder() const override { return -200; }
    /// Start-up: registers, spawns "LevelEditorBase" when the scene has none, hides "MenuPlay"
    /// on the map, reads the store (repairing damaged values in memory, one log line each),
    /// sets up the first launch, the volumes and the boost stocks.
    void awake() override;
    /// Subscribes to the map's level selection and to the application events.
    void onEnable() override;
    /// Unsubscribes and stores the timer, lives, gems and (outside "game") the exit time.
    void onDisable() override;

    // Gems. SpendGems does not test the balance: callers test Gems >= price first.
    void AddGems(int count);
    void SpendGems(int count);
    /// Grants the waiting gem pack once and clears it.
    void PurchaseSucceded();
    /// Asks the store for a pack of `gems`; the purchase completes through PurchaseSucceded,
    /// a cancelled one drops the waiting pack.
    void BuyGemPack(int gems);

    // Lives.
    /// Lives, brought down to the cap first when above it.
    int GetLife();
    void AddLife(int count);
    void SpendLife(int count);
    void RestoreLifes();

    // Boosts.
    void ReloadBoosts();
    /// Spends `price` gems and stores `count` as the boost's stock (every boost alike).
    void BuyBoost(BoostType boostType, int count, int price);
    /// Uses one boost: five more moves, or the boost loaded into the ball in the catapult;
    /// the stock goes down by one and never below 0.
    void SpendBoost(BoostType boostType);
    int boostCount(BoostType t) const;

    /// The map's level-selected notification: ignored while the pointer is over the interface
    /// or "MenuPlay" shows; otherwise stores "OpenLevel", takes the level's target and opens
    /// "MenuPlay".
    void OnLevelClicked(const void* sender, int level);
    /// A level's target as its file gives it (Top when the file cannot be read).
    static Target GetTargetFromFile(int n);

    // The map package's star-progress interface (the map itself reads the store).
    static int LoadLevelStarsCount(int level);
    static void SaveLevelStarsCount(int level, int starsCount);
    static void ClearLevelProgress(int level);

    /// Settings key of a boost's stock: its enumeration name.
    static const char* boostKey(BoostType t);
    /// The stored int `key` brought into [lo, hi]: a value outside is repaired in memory and in
    /// the store (written at the next flush) with one log line.
    static int repairedInt(const std::string& key, int lo, int hi, int def = 0);
    /// The time `DateOfExit` names (seconds of the wall clock); one that cannot be read or lies
    /// after `now` is taken as `now` with one log line. `DateOfExit` is left naming the result.
    static long long checkedDateOfExit(long long now);
    /// Writes what the application keeps when it is sent to the background.
    static void storeOnPause();

private:
    void storeOnExit();
    void onAppEvent(int kind);
    int m_appEvents = 0;
    int m_mapSelection = 0;
};

}  // namespace bs
