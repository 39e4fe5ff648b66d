#pragma once
/// The silent device: accepts every call and does nothing. Used headless, in tests, and
/// whenever no audio output can be opened.
#include "platform/audio/AudioDevice.h"

namespace bs {

class NullAudio : public AudioDevice {
public:
    void playOneShot(const AudioClip& clip, float volume, float pitch = 1.0f) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    bool silent() const override;
};

}  // namespace bs
