#pragma once
/// Plays sounds through the current AudioDevice. play() loops the clip as the music when
/// `loop` is set, else plays it once; the music follows later changes of volume and mute and
/// stops when the source that started it is disabled or removed.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace bs {

class AudioSource : public Behaviour<AudioSource> {
public:
    float volume = 1;
    bool mute = false;
    bool loop = false;
    const AudioClip* clip = nullptr;
    /// Calls play() when the object wakes.
    bool playOnAwake = false;

    void play();
    /// Stops the music if this source started it.
    void stop();
    /// Plays `clip` once at volume × volumeScale, its pitch times `pitch`; nothing when muted,
    /// silent or without a clip.
    void playOneShot(const AudioClip* clip, float volumeScale = 1, float pitch = 1);
    /// This source's clip is the music that plays.
    bool isPlaying() const;
    /// The volume sent to the device: 0 when muted, else `volume` clamped to [0, 1].
    float effectiveVolume() const;
    /// Silences every source at once (a full-screen advert shows) and brings them back;
    /// the music changes at once, without waiting for a frame.
    static void muteAll(bool on);
    static bool allMuted();

    ~AudioSource() override;
    void awake() override;
    void update() override;
    /// The music follows the volume while the game is paused too.
    bool updatesWhilePaused() const override { return true; }
    void onDisable() override;
    void onDestroy() override;

private:
    float m_sentVolume = -1;
};

}  // namespace bs
