/*
 * Prepares a level button from stored progress and passes its press on to InitScript. The lock
 * depends on the previous level's score, the stars on this level's own record. start() only hides
 * the lock and shows stars, so the scene must begin with the lock visible and the stars hidden.
 */
#include "flow/Level.h"

#include <algorithm>

#include "field/ObjectNames.h"
#include "flow/InitScript.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/UIText.h"

namespace bs {

std::string Level::starsKey(int level) { return StoreKeys::stars(level); }

std::string Level::scoreKey(int level) { return StoreKeys::score(level); }

void Level::start() {
    // Level 1 has no previous level to unlock it; it is always open.
    if (number <= 1 || PlayerPrefs::getInt(scoreKey(number - 1), 0) > 0) {
        if (GameObject* lock = lockimage.get()) lock->setActive(false);
        if (UIText* t = label.get()) t->text = std::to_string(number);
    }
    // The clamp matches the three star objects: a stored 5 shows three, a negative count none.
    const int stars = std::clamp(PlayerPrefs::getInt(starsKey(number), 0), 0, 3);
    for (int i = 1; i <= stars; ++i)
        if (Transform* star = transform().find(ObjectNames::Star + std::to_string(i)))
            star->gameObject().setActive(true);
}

void Level::remapRefs(RefRemapper& r) {
    r(label);
    r(lockimage);
}

void Level::StartLevel() {
    if (InitScript* is = InitScript::Instance.get()) is->OnLevelClicked(this, number);
}

}  // namespace bs
