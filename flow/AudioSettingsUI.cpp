/*
 * Picks a stored setting by the object's name and sets the mark from it on each enable, writing
 * nothing back.
 */
#include "flow/AudioSettingsUI.h"

#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

void AudioSettingsUI::onEnable() {
    const std::string& n = gameObject().name();
    const char* key = n == "MusicOff" ? StoreKeys::Music : n == "SoundOff" ? StoreKeys::Sound : nullptr;
    if (!key || transform().childCount() == 0)
        return;
    // A key never stored reads as 0, so the mark shows then too.
    transform().child(0)->gameObject().setActive(PlayerPrefs::getInt(key, 0) == 0);
}

}  // namespace bs
