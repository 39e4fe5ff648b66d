#pragma once
/// SDL2_mixer output, mono. Clips are converted once to the opened output format and kept by
/// name (a lasting clip already in that format is played from its own samples); sound effects share a group of mixer
/// channels, the music loops on a channel of its own. Only one SDL device should exist at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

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

    void playOneShot(const AudioClip& clip, float volume) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    bool silent() const override;

private:
    SdlAudio(int frequency, uint16_t format, int channels);
    /// The cached chunk for the clip, made on first use; nullptr for a clip that cannot play.
    Mix_Chunk* chunkFor(const AudioClip& clip);

    struct Converted {
        std::vector<uint8_t> bytes;       // the chunk points into this buffer, so it lives as long
        const int16_t* source = nullptr;  // or, for a lasting clip played as it is, into its samples
        Mix_Chunk* chunk = nullptr;
        size_t sourceSamples = 0;
        int sourceRate = 0;
    };

    int frequency;
    uint16_t format;
    int channels;
    std::unordered_map<std::string, Converted> cache;
    std::unordered_set<std::string> refused;  // clips already reported as unplayable
    std::string musicName;
    float musicVolume = 1.0f;
};

}  // namespace bs
