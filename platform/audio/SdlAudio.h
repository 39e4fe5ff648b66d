#pragma once
/// SDL audio output, mono at 44100 Hz: SDL's audio thread pulls the game's own Mixer (headroom,
/// limiter), and SDL converts for the hardware. Only one SDL device should exist at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace bs {

class SdlAudio : public AudioDevice {
public:
    /// The SDL device, or the silent device when no audio output can be opened (one warning
    /// "audio: no audio device, running silent (reason)" is logged then).
    static std::unique_ptr<AudioDevice> open();
    /// The clip's frames converted to an SDL sample format (AUDIO_S16SYS, AUDIO_F32SYS...),
    /// rate and channel count; empty when the clip is empty or cannot be converted.
    static std::vector<uint8_t> convert(const AudioClip& clip, int frequency, uint16_t format, int channels);

    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playOneShot(const AudioClip& clip, float volume, float pitch = 1.0f) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    bool silent() const override;

private:
    explicit SdlAudio(uint32_t device);
    static void pull(void* self, uint8_t* stream, int bytes);

    uint32_t device;
    Mixer mixer;
};

}  // namespace bs
