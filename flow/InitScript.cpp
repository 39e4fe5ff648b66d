#include "flow/InitScript.h"

#include <algorithm>

#include "field/Grid.h"
#include "field/LevelData.h"
#include "flow/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "shot/ball.h"
#include "shot/mainscript.h"
#include "platform/store/PlayerPrefs.h"

namespace bs {

namespace {
/// The store key of a boost stock: the enumeration's name.
const char* boostKey(BoostType t) {
    switch (t) {
        case BoostType::FiveBallsBoost: return "FiveBallsBoost";
        case BoostType::ColorBallBoost: return "ColorBallBoost";
        case BoostType::FireBallBoost: return "FireBallBoost";
    }
    return "FiveBallsBoost";
}
}  // namespace

void InitScript::awake() {
    Instance = gameObject().getRef<InitScript>();
    if (PlayerPrefs::getInt("Lauched", 0) == 0) {
        // First launch: a few gems to start with, and sound and music on.
        Lifes = CapOfLife;
        Gems = 5;
        PlayerPrefs::setInt("Gems", 5);
        PlayerPrefs::setInt("Lifes", Lifes);
        PlayerPrefs::setInt("Lauched", 1);
        PlayerPrefs::setInt("Music", 1);
        PlayerPrefs::setInt("Sound", 1);
        PlayerPrefs::save();
    }
    // Lives are unlimited in this game: every start fills them, whatever the store holds.
    Lifes = CapOfLife;
    Gems = PlayerPrefs::getInt("Gems", 0);
    // The switches are remembered: every scene starts with the stored volumes.
    if (GameObject* m = Scene::current().find("Music"))
        if (auto* src = m->getComponent<AudioSource>()) src->volume = static_cast<float>(PlayerPrefs::getInt("Music", 0));
    if (SoundBase* sb = SoundBase::Instance.get())
        if (AudioSource* src = sb->source()) src->volume = static_cast<float>(PlayerPrefs::getInt("Sound", 0));
    ReloadBoosts();
}

void InitScript::ReloadBoosts() {
    FiveBallsBoost = PlayerPrefs::getInt("FiveBallsBoost", 0);
    ColorBallBoost = PlayerPrefs::getInt("ColorBallBoost", 0);
    FireBallBoost = PlayerPrefs::getInt("FireBallBoost", 0);
}

void InitScript::AddGems(int count) {
    Gems += count;
    PlayerPrefs::setInt("Gems", Gems);
    PlayerPrefs::save();
}

void InitScript::SpendGems(int count) {
    if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->coins);
    Gems -= count;
    PlayerPrefs::setInt("Gems", Gems);
    PlayerPrefs::save();
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    PlayerPrefs::setInt("Lifes", Lifes);
    PlayerPrefs::save();
}

void InitScript::BuyBoost(BoostType boostType, int count, int price) {
    SpendGems(price);
    // The shop opens only for an empty stock; the bought boosts are what the player has then.
    const int had = std::max(0, boostCount(boostType));
    PlayerPrefs::setInt(boostKey(boostType), had + count);
    PlayerPrefs::save();
    ReloadBoosts();
}

void InitScript::SpendBoost(BoostType boostType) {
    BoostActivated = true;
    if (boostType == BoostType::FiveBallsBoost) {
        LevelData::setLimitAmount(LevelData::LimitAmount() + 5);
    } else if (mainscript* ms = mainscript::Instance.get()) {
        GameObject* box = ms->boxCatapult.get();
        Grid* cell = box ? box->getComponent<Grid>() : nullptr;
        if (GameObject* b = cell ? cell->Busy() : nullptr)
            if (ball* bl = b->getComponent<ball>()) bl->SetBoost(boostType);
    }
    PlayerPrefs::setInt(boostKey(boostType), std::max(0, boostCount(boostType) - 1));
    PlayerPrefs::save();
    ReloadBoosts();
}

void InitScript::AddLife(int count) {
    // Summed wide so that a huge count cannot wrap around before the cap applies.
    long long sum = static_cast<long long>(Lifes) + count;
    Lifes = static_cast<int>(std::clamp<long long>(sum, 0, CapOfLife));
    PlayerPrefs::setInt("Lifes", Lifes);
    PlayerPrefs::save();
}

int InitScript::boostCount(BoostType t) const {
    switch (t) {
        case BoostType::FiveBallsBoost: return FiveBallsBoost;
        case BoostType::ColorBallBoost: return ColorBallBoost;
        case BoostType::FireBallBoost: return FireBallBoost;
    }
    return 0;
}

}  // namespace bs
