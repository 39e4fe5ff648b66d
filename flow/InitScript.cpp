#include "flow/InitScript.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"

namespace bs {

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
    FiveBallsBoost = PlayerPrefs::getInt("FiveBallsBoost", 0);
    ColorBallBoost = PlayerPrefs::getInt("ColorBallBoost", 0);
    FireBallBoost = PlayerPrefs::getInt("FireBallBoost", 0);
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
