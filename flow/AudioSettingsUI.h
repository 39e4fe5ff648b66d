#pragma once
/// The on/off mark of a sound or music button: on the object "SoundOff" or "MusicOff", it
/// shows its first child (the "off" mark) exactly while the stored "Sound" or "Music" is 0,
/// each time the button becomes visible.
#include "platform/core/Component.h"

namespace bs {

class AudioSettingsUI : public Behaviour<AudioSettingsUI> {
public:
    void onEnable() override;
};

}  // namespace bs
