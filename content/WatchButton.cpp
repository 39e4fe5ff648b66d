/*
 * On each update the button is shown only while the hasBestAttempt hook is set and answers yes for
 * the stored open level; watch hands that same level to the watchBestAttempt hook, if set.
 */
#include "content/WatchButton.h"

#include "content/GameHooks.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

void WatchButton::update() {
    GameObject* b = button.get();
    if (!b)
        return;
    auto& kept = GameHooks::get().hasBestAttempt;
    const bool shown = kept && kept(PlayerPrefs::getInt(StoreKeys::OpenLevel, 0));
    if (b->activeSelf() != shown)
        b->setActive(shown);
}

void WatchButton::watch() {
    if (auto& play = GameHooks::get().watchBestAttempt)
        play(PlayerPrefs::getInt(StoreKeys::OpenLevel, 0));
}

}  // namespace bs
