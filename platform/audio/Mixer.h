#pragma once
/// The game's own mix, mono at 44100 Hz: one-shot voices and a looping music voice summed in
/// floating point with headroom, music below the effects, then a look-ahead limiter and a soft
/// ceiling, so that no output sample ever reaches full scale however many sounds overlap.
/// Every device that can be heard (the SDL output, the WAV file) renders through it. Not
/// thread safe: the caller keeps play calls and render() apart.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bs {

class Mixer {
public:
    static constexpr int kRate = 44100;
    /// One-shots that sound at once; a new one beyond this replaces the oldest.
    static constexpr int kVoices = 15;
    /// Gains of the two buses before the limiter. The music clip is made quiet (peaks at 0.3)
    /// and raised here to sit a few LU below the effects; a full level mixes to about -16 LUFS.
    static constexpr float kEffectsGain = 0.85f;
    static constexpr float kMusicGain = 1.8f;
    /// Highest output sample, as a fraction of full scale (about -0.6 dBFS).
    static constexpr float kCeiling = 0.93f;
    /// The limiter looks this many frames ahead: the mix comes out that late (1.5 ms).
    static constexpr int kLookAhead = 64;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts the clip once at `volume` (0..1), its playback speed (and pitch) times `pitch`,
    /// `delayFrames` output frames from now. A clip that cannot play (no samples, a rate out of
    /// range) is skipped with one warning per clip: "audio: clip 'NAME' not played, REASON".
    void play(const AudioClip& clip, float volume, float pitch = 1.0f, int64_t delayFrames = 0);
    /// Loops the clip as the music, fading in; the same music already playing only changes volume.
    void playMusic(const AudioClip& clip, float volume);
    void setMusicVolume(float volume);
    /// Fades the music out.
    void stopMusic();
    /// Mixes the next `frames` output frames.
    void render(int16_t* out, int frames);
    /// One-shots sounding or waiting to start.
    int voices() const { return static_cast<int>(m_voices.size()); }
    bool musicPlaying() const { return m_music != nullptr; }

private:
    struct Sound {
        std::vector<int16_t> own;  // a copy, unless the clip is lasting
        const int16_t* data = nullptr;
        size_t size = 0;
        int rate = 0;
        const int16_t* source = nullptr;  // what the clip held when it was taken
    };
    struct Voice {
        std::shared_ptr<const Sound> sound;
        double pos = 0.0, step = 1.0;
        float gain = 1.0f;
        int64_t wait = 0;
    };
    std::shared_ptr<const Sound> soundFor(const AudioClip& clip);
    static float sampleAt(const Sound& s, double pos, bool loop);
    float limit(float x);

    std::unordered_map<std::string, std::shared_ptr<const Sound>> m_sounds;
    std::unordered_set<std::string> m_refused;
    std::vector<Voice> m_voices;

    std::shared_ptr<const Sound> m_music;
    std::string m_musicName;
    double m_musicPos = 0.0;
    float m_musicGain = 0.0f, m_musicTarget = 0.0f, m_musicRamp = 0.0f;
    bool m_musicStopping = false;

    std::vector<float> m_delay;
    int m_delayAt = 0;
    float m_peak = 0.0f, m_gain = 1.0f;
    int m_hold = 0;
};

}  // namespace bs
