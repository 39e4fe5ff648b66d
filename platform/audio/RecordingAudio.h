#pragma once
/// Decorator that remembers what the game played and passes every call on to the wrapped
/// device (the silent one by default). Tests install it to see which sounds a scene made.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace bs {

class RecordingAudio : public AudioDevice {
public:
    explicit RecordingAudio(std::unique_ptr<AudioDevice> inner = nullptr);
    /// Installs a fresh recorder over the silent device as the current device and returns it.
    static RecordingAudio& installNew();

    void playOneShot(const AudioClip& clip, float volume, float pitch = 1.0f) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    bool silent() const override;
    void advanceTo(double seconds) override;

    /// Names of the one-shot clips, oldest first.
    const std::vector<std::string>& played() const;
    /// The pitch of each of those one-shots.
    const std::vector<float>& pitches() const;
    /// Name of the music that loops now; empty when none does.
    const std::string& music() const;
    /// Last music volume set, clamped to [0, 1].
    float musicVolume() const;
    /// Forgets the one-shots played so far (the music keeps playing).
    void clear();

private:
    std::unique_ptr<AudioDevice> inner;
    std::vector<std::string> m_played;
    std::vector<float> m_pitches;
    std::string m_music;
    float m_musicVolume = 0.0f;
};

}  // namespace bs
