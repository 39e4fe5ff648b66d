#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioDevice.h"

namespace bs {

namespace {
// The source whose clip is the music now; only it may stop or re-level the music.
const AudioSource* g_musicOwner = nullptr;
bool g_allMuted = false;
}  // namespace

void AudioSource::muteAll(bool on) {
    if (on == g_allMuted) return;
    g_allMuted = on;
    if (g_musicOwner) {
        auto* owner = const_cast<AudioSource*>(g_musicOwner);
        owner->m_sentVolume = owner->effectiveVolume();
        AudioDevice::current().setMusicVolume(owner->m_sentVolume);
    }
}

bool AudioSource::allMuted() { return g_allMuted; }

float AudioSource::effectiveVolume() const {
    if (mute || g_allMuted || !std::isfinite(volume)) return 0;
    return clamp01(volume);
}

void AudioSource::play() {
    if (!clip) return;
    float v = effectiveVolume();
    if (loop) {
        // Music starts even when muted, so unmuting later brings it in where it is.
        AudioDevice::current().playMusic(*clip, v);
        g_musicOwner = this;
        m_sentVolume = v;
    } else if (v > 0) {
        AudioDevice::current().playOneShot(*clip, v);
    }
}

void AudioSource::stop() {
    if (g_musicOwner != this) return;
    AudioDevice::current().stopMusic();
    g_musicOwner = nullptr;
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale, float pitch) {
    if (!c || !std::isfinite(volumeScale) || volumeScale <= 0) return;
    float v = clamp01(effectiveVolume() * volumeScale);
    if (v <= 0) return;
    AudioDevice::current().playOneShot(*c, v, pitch);
}

bool AudioSource::isPlaying() const { return g_musicOwner == this; }

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::update() {
    if (g_musicOwner != this) return;
    float v = effectiveVolume();
    if (v != m_sentVolume) {
        AudioDevice::current().setMusicVolume(v);
        m_sentVolume = v;
    }
}

AudioSource::~AudioSource() {
    // A source removed without its hooks must not leave a stale owner behind.
    if (g_musicOwner == this) g_musicOwner = nullptr;
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    stop();
    if (g_musicOwner == this) g_musicOwner = nullptr;
}

}  // namespace bs
