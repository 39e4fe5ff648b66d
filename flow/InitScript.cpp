/*
 * Loads, repairs and saves the player's lives, gems and boost stocks, and carries a level from a
 * tap on the map to the play menu. awake fills the static values from the store and applies the
 * sound settings. The gem and life methods then change the value in memory, clamp it, and write
 * and flush it. Boost stocks go the other way: the store is changed first and ReloadBoosts copies
 * it into the fields. Pause, quit and disabling write the values once more, and the stored time of
 * leaving lets the life counter work out the time away.
 */
#include "flow/InitScript.h"

#include <algorithm>
#include <cmath>

#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/LevelError.h"
#include "field/ObjectNames.h"
#include "flow/FlowHooks.h"
#include "flow/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/lifecycle/WallClock.h"
#include "platform/map/LevelMap.h"
#include "platform/shop/Purchases.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/text/Tr.h"
#include "platform/ui/UI.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

// Gives null when the scene has no canvas or the canvas has no such menu; callers test for that.
GameObject* menuPlay() {
    GameObject* canvas = Scene::current().find(ObjectNames::Canvas);
    Transform* t = canvas ? canvas->transform().find(ObjectNames::MenuPlay) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// Putting the repaired value back into the store (unflushed) makes the next flush write it and
// keeps the line from coming back at every scene.
int InitScript::repairedInt(const std::string& key, int lo, int hi, int def) {
    const int v = PlayerPrefs::getInt(key, def);
    // A missing key gives def, which is written back only if it lies outside the range itself.
    // With a range of 0 to 100 a stored -5 becomes 0 and is logged; a stored 7 passes untouched
    // and causes no write.
    const int fixed = std::clamp(v, lo, hi);
    if (fixed != v) {
        Log::warning("store: \"" + key + "\" was " + std::to_string(v) + ", repaired to " + std::to_string(fixed));
        PlayerPrefs::setInt(key, fixed);
    }
    return fixed;
}

// The result never lies after now, so a caller can subtract it and get an elapsed time of zero or
// more. An empty date also counts as now, but without a log line, since it only means that the
// player has not left yet.
long long InitScript::checkedDateOfExit(long long now) {
    long long exit = now;
    if (!DateOfExit.empty()) {
        auto read = WallClock::parseIso(DateOfExit);
        if (!read) {
            Log::warning("store: \"DateOfExit\" \"" + DateOfExit + "\" cannot be read, taken as now");
        } else if (*read > now) {
            Log::warning("store: \"DateOfExit\" " + DateOfExit + " lies in the future, taken as now");
        } else {
            exit = *read;
        }
    }
    DateOfExit = WallClock::toIso(exit);
    return exit;
}

const char* InitScript::boostKey(BoostType t) {
    switch (t) {
        case BoostType::FiveBallsBoost:
            return StoreKeys::FiveBallsBoost;
        case BoostType::ColorBallBoost:
            return StoreKeys::ColorBallBoost;
        case BoostType::FireBallBoost:
            return StoreKeys::FireBallBoost;
    }
    return "";
}

void InitScript::awake() {
    Instance = gameObject().getRef<InitScript>();
    Scene& s = Scene::current();

    // The settings object of the adverts comes with every scene.
    FlowHooks::spawnSettings(s);

    // The map never opens with the play menu showing: the player chooses first.
    if (s.name() == "map")
        if (GameObject* menu = menuPlay(); menu && menu->activeSelf())
            menu->setActive(false);

    RestLifeTimer = PlayerPrefs::getFloat(StoreKeys::RestLifeTimer, 0);
    // isfinite is tested too because NaN compares false with everything: the test for below 0
    // alone would let it through, and the countdown would never end.
    if (!std::isfinite(RestLifeTimer) || RestLifeTimer < 0) {
        Log::warning("store: \"RestLifeTimer\" was " + std::to_string(RestLifeTimer) + ", repaired to 0");
        RestLifeTimer = 0;
        PlayerPrefs::setFloat(StoreKeys::RestLifeTimer, 0);
    }
    DateOfExit = PlayerPrefs::getString(StoreKeys::DateOfExit, "");
    // Checked here too, not only when lives are short: at the cap the life timer never reads
    // it, and a bad date would sit in the store unsaid.
    if (!DateOfExit.empty()) {
        // The old text is kept for comparison, so the store is touched only when the check changed
        // the date.
        const std::string stored = DateOfExit;
        checkedDateOfExit(WallClock::now());
        if (DateOfExit != stored) PlayerPrefs::setString(StoreKeys::DateOfExit, DateOfExit);
    }
    Gems = repairedInt(StoreKeys::Gems, 0, 1'000'000'000);

    // Lives are unlimited in this game: every start fills them, whatever the store holds.
    Lifes = 99999;

    // Lauched is set to 1 below, so later starts skip this block. It must come before the two
    // switches are read: their default is 0, so without the values written here a first launch
    // would start at volume 0.
    if (PlayerPrefs::getInt(StoreKeys::Lauched, 0) == 0) {
        FirstTime = true;
        Lifes = CapOfLife;
        Gems = 5;
        PlayerPrefs::setInt(StoreKeys::Gems, 5);
        PlayerPrefs::setInt(StoreKeys::Lifes, Lifes);
        PlayerPrefs::setInt(StoreKeys::Lauched, 1);
        PlayerPrefs::setInt(StoreKeys::Music, 1);
        PlayerPrefs::setInt(StoreKeys::Sound, 1);
        PlayerPrefs::save();
    }

    // The switches are held to 0 or 1 because they serve directly as volumes; a stored 3 is
    // repaired to 1.
    const int musicOn = repairedInt(StoreKeys::Music, 0, 1);
    const int soundOn = repairedInt(StoreKeys::Sound, 0, 1);
    if (GameObject* m = s.find(ObjectNames::Music))
        if (auto* src = m->getComponent<AudioSource>())
            src->volume = static_cast<float>(musicOn);
    if (SoundBase* sb = SoundBase::Instance.get())
        if (AudioSource* src = sb->source())
            src->volume = static_cast<float>(soundOn);

    ReloadBoosts();
    boostPurchased = false;
}

// The tests on the two ids keep a repeated enable from subscribing twice. The callbacks look the
// component up when they are called, so an event that finds it gone is ignored.
void InitScript::onEnable() {
    if (!m_mapSelection)
        m_mapSelection = LevelMap::subscribe([self = gameObject().getRef<InitScript>()](const void* sender, int level) {
            if (InitScript* is = self.get())
                is->OnLevelClicked(sender, level);
        });
    if (!m_appEvents)
        m_appEvents = AppEvents::subscribe([self = gameObject().getRef<InitScript>()](AppEvents::Kind k) {
            if (InitScript* is = self.get())
                is->onAppEvent(static_cast<int>(k));
        });
}

void InitScript::onDisable() {
    LevelMap::unsubscribe(m_mapSelection);
    // An id of 0 means not subscribed, which lets a later onEnable subscribe again.
    m_mapSelection = 0;
    AppEvents::unsubscribe(m_appEvents);
    m_appEvents = 0;
    storeOnExit();
}

void InitScript::onAppEvent(int kind) {
    switch (static_cast<AppEvents::Kind>(kind)) {
        case AppEvents::Kind::Pause:
            storeOnPause();
            break;
        case AppEvents::Kind::Resume:
            break;  // nothing is written on return
        case AppEvents::Kind::FocusGained:
        case AppEvents::Kind::FocusLost:
            if (GameObject* m = Scene::current().find(ObjectNames::Music))
                if (auto* src = m->getComponent<AudioSource>())
                    src->play();
            break;
        case AppEvents::Kind::Quit:
            // The application ends: store as when the component goes, while the scene still exists.
            AppEvents::unsubscribe(m_appEvents);
            m_appEvents = 0;
            storeOnExit();
            break;
    }
}

// Uses the static values alone, so it needs no living InitScript. A timer at 0 or below leaves the
// stored one as it was, whereas storeOnExit writes it regardless. The time of leaving is written
// in every scene, even in a level.
void InitScript::storeOnPause() {
    if (RestLifeTimer > 0)
        PlayerPrefs::setFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
    PlayerPrefs::setInt(StoreKeys::Lifes, Lifes);
    PlayerPrefs::setString(StoreKeys::DateOfExit, WallClock::toIso(WallClock::now()));
    PlayerPrefs::setInt(StoreKeys::Gems, Gems);
    PlayerPrefs::save();
}

void InitScript::storeOnExit() {
    PlayerPrefs::setFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
    PlayerPrefs::setInt(StoreKeys::Lifes, Lifes);
    // Leaving a level for the map is not leaving the game: the time away starts outside it.
    if (Scene::current().name() != "game")
        PlayerPrefs::setString(StoreKeys::DateOfExit, WallClock::toIso(WallClock::now()));
    PlayerPrefs::setInt(StoreKeys::Gems, Gems);
    PlayerPrefs::save();
}

// ---- gems ----

void InitScript::AddGems(int count) {
    // Added as long long because a large count could overflow int before the clamp: 999,999,990
    // gems plus 50 end at 1,000,000,000. A negative count cannot take the balance below 0.
    Gems = static_cast<int>(std::clamp<long long>(static_cast<long long>(Gems) + count, 0, 1'000'000'000));
    PlayerPrefs::setInt(StoreKeys::Gems, Gems);
    PlayerPrefs::save();
}

void InitScript::SpendGems(int count) {
    if (SoundBase* sb = SoundBase::Instance.get())
        SoundBase::play(sb->coins);
    Gems = static_cast<int>(std::clamp<long long>(static_cast<long long>(Gems) - count, -1'000'000'000, 1'000'000'000));
    PlayerPrefs::setInt(StoreKeys::Gems, Gems);
    PlayerPrefs::save();
}

void InitScript::PurchaseSucceded() {
    // Cleared before granting, so that a second completion of the same purchase grants nothing.
    const int gems = waitedPurchaseGems;
    waitedPurchaseGems = 0;
    if (gems > 0)
        AddGems(gems);
}

void InitScript::BuyGemPack(int gems) {
    if (gems <= 0)
        return;
    // Set before the request goes out, so the amount is there even if the answer comes before buy
    // returns. The callback looks Instance up only when the answer comes, so after a scene change
    // the gems are granted through the InitScript of the new scene.
    waitedPurchaseGems = gems;
    Purchases::get().buy({"gems_" + std::to_string(gems), trn("%d gem", "%d gems", gems)}, [](bool bought) {
        if (!bought) {
            waitedPurchaseGems = 0;
            return;
        }
        if (InitScript* is = Instance.get())
            is->PurchaseSucceded();
        else
            waitedPurchaseGems = 0;
    });
}

// ---- lives ----

int InitScript::GetLife() {
    // Only a count above the cap is written, so ordinary reads cause no flush.
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        PlayerPrefs::setInt(StoreKeys::Lifes, Lifes);
        PlayerPrefs::save();
    }
    return Lifes;
}

void InitScript::AddLife(int count) {
    // Summed wide so that a huge count cannot wrap around before the cap applies.
    long long sum = static_cast<long long>(Lifes) + count;
    // At the cap a further life changes nothing: 99999 plus 1 stays 99999. A negative count takes
    // lives away, down to 0.
    Lifes = static_cast<int>(std::clamp<long long>(sum, 0, CapOfLife));
    PlayerPrefs::setInt(StoreKeys::Lifes, Lifes);
    PlayerPrefs::save();
}

void InitScript::SpendLife(int count) {
    // With no life left nothing is written. Spending more than there is ends at 0, as with 2 lives
    // less 3.
    if (Lifes < 1)
        return;
    Lifes = std::max(0, Lifes - count);
    PlayerPrefs::setInt(StoreKeys::Lifes, Lifes);
    PlayerPrefs::save();
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    PlayerPrefs::setInt(StoreKeys::Lifes, Lifes);
    PlayerPrefs::save();
}

// ---- boosts ----

void InitScript::ReloadBoosts() {
    // The fields are copies of the stored stock. Code that changes a stock writes the store and
    // then calls this, or boostCount would go on returning the old number.
    FiveBallsBoost = repairedInt(StoreKeys::FiveBallsBoost, 0, 1'000'000);
    ColorBallBoost = repairedInt(StoreKeys::ColorBallBoost, 0, 1'000'000);
    FireBallBoost = repairedInt(StoreKeys::FireBallBoost, 0, 1'000'000);
}

// The bought count replaces what was left: 2 in stock and 3 bought give 3. The gems are paid and
// flushed before the stock is written.
void InitScript::BuyBoost(BoostType boostType, int count, int price) {
    SpendGems(price);
    // Every boost's stock is set to the bought count, five moves too, so that the spend that
    // follows leaves 0 and never a negative stock.
    PlayerPrefs::setInt(boostKey(boostType), std::max(0, count));
    PlayerPrefs::save();
    boostPurchased = true;
    ReloadBoosts();
}

void InitScript::SpendBoost(BoostType boostType) {
    BoostActivated = true;
    if (boostType == BoostType::FiveBallsBoost) {
        // With 2 moves left this gives 7. GamePlay::LoseAction reads the limit again after its 1.5
        // seconds, so moves added by then keep the continue offer away.
        LevelData::setLimitAmount(LevelData::LimitAmount() + 5);
        if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->scoring);
    } else if (mainscript* ms = mainscript::Instance.get()) {
        GameObject* cell = ms->boxCatapult.get();
        Grid* g = cell ? cell->getComponent<Grid>() : nullptr;
        GameObject* held = g ? g->Busy() : nullptr;
        if (ball* b = held ? held->getComponent<ball>() : nullptr)
            b->SetBoost(boostType);
    }
    // Counted down from the store, not from the fields, which the reload below brings level: a
    // stock of 3 becomes 2, and 0 stays 0.
    PlayerPrefs::setInt(boostKey(boostType), std::max(0, PlayerPrefs::getInt(boostKey(boostType), 0) - 1));
    PlayerPrefs::save();
    ReloadBoosts();
}

int InitScript::boostCount(BoostType t) const {
    switch (t) {
        case BoostType::FiveBallsBoost:
            return FiveBallsBoost;
        case BoostType::ColorBallBoost:
            return ColorBallBoost;
        case BoostType::FireBallBoost:
            return FireBallBoost;
    }
    return 0;
}

// ---- levels ----

void InitScript::OnLevelClicked(const void*, int level) {
    if (UI::isPointerOverElement())
        return;
    GameObject* menu = menuPlay();
    if (menu && menu->activeSelf())
        return;
    // The level and its target are set before the menu opens, so code that runs when the menu
    // becomes active already finds them. Without a menu in the scene the choice is still stored.
    PlayerPrefs::setInt(StoreKeys::OpenLevel, level);
    PlayerPrefs::save();
    openLevel = level;
    currentTarget = GetTargetFromFile(level);
    if (menu)
        menu->setActive(true);
}

Target InitScript::GetTargetFromFile(int n) {
    try {
        // Only a LevelError is turned into a default; any other exception goes on to the caller.
        return LevelData::GetTarget(n);
    } catch (const LevelError& e) {
        // The play menu shows the level anyway; the game scene reports the broken file.
        Log::warning(std::string("InitScript: ") + e.what());
        return Target::Top;
    }
}

// Worked out from the number alone: level 3 gives 1, level 4 gives 2, level 5 gives 3, and levels
// above 10 give 0.
int InitScript::LoadLevelStarsCount(int level) { return level > 10 ? 0 : level % 3 + 1; }

void InitScript::SaveLevelStarsCount(int level, int starsCount) {
    Log::info("Stars count " + std::to_string(starsCount) + " of level " + std::to_string(level) + " saved.");
}

void InitScript::ClearLevelProgress(int) {}

}  // namespace bs
