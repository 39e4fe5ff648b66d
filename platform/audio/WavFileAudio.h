#pragma once
/// A device that writes the game's mix to a WAV file (mono, 16-bit, 44100 Hz) instead of a
/// sound card: the same Mixer, rendered at the game's own pace. The frame loop moves its
/// clock (advanceTo); a sound started during a frame begins at that frame's time exactly.
/// The file is complete once the device is destroyed.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace bs {

class WavFileAudio : public AudioDevice {
public:
    /// The device writing to `path`, or nullptr with the reason in `why` when the file cannot be made.
    static std::unique_ptr<WavFileAudio> open(const std::string& path, std::string& why);
    ~WavFileAudio() override;
    WavFileAudio(const WavFileAudio&) = delete;
    WavFileAudio& operator=(const WavFileAudio&) = delete;

    void playOneShot(const AudioClip& clip, float volume, float pitch = 1.0f) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    bool silent() const override;
    void advanceTo(double seconds) override;

    /// Frames written so far.
    int64_t frames() const { return m_frames; }
    /// Why writing failed ("" while it goes well); the first failure stops the writing.
    const std::string& error() const { return m_error; }

private:
    WavFileAudio(std::FILE* file, std::string path);
    void writeHeader();
    int64_t frameAt(double seconds) const;

    std::FILE* m_file;
    std::string m_path;
    Mixer m_mixer;
    int64_t m_frames = 0;
    std::string m_error;
};

}  // namespace bs
