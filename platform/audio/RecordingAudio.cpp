/*
 * Play and volume calls are noted first, then passed with unchanged arguments to the wrapped
 * device. Queries read the notes, except silent(), which asks that device. A null device is
 * replaced at construction, so calls are forwarded without a check.
 */
#include "platform/audio/RecordingAudio.h"

#include "platform/audio/NullAudio.h"

namespace bs {

RecordingAudio::RecordingAudio(std::unique_ptr<AudioDevice> inner_)
    : inner(inner_ ? std::move(inner_) : std::make_unique<NullAudio>()) {}

RecordingAudio& RecordingAudio::installNew() {
    auto recorder = std::make_unique<RecordingAudio>();
    // Taken before the move, which leaves `recorder` null; the reference lasts only as long as the
    // installed object.
    RecordingAudio& ref = *recorder;
    install(std::move(recorder));
    return ref;
}

void RecordingAudio::playOneShot(const AudioClip& clip, float volume, float pitch) {
    // Both lists grow together, so index i in each describes the same one-shot.
    m_played.push_back(clip.name);
    m_pitches.push_back(pitch);
    inner->playOneShot(clip, volume, pitch);
}

void RecordingAudio::playMusic(const AudioClip& clip, float volume) {
    m_music = clip.name;
    // Only the note is clamped: 1.5 is kept as 1, while the device receives 1.5.
    m_musicVolume = clampVolume(volume);
    inner->playMusic(clip, volume);
}

void RecordingAudio::setMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    inner->setMusicVolume(volume);
}

void RecordingAudio::stopMusic() {
    m_music.clear();
    inner->stopMusic();
}

bool RecordingAudio::silent() const { return inner->silent(); }
const std::vector<std::string>& RecordingAudio::played() const { return m_played; }
const std::string& RecordingAudio::music() const { return m_music; }
float RecordingAudio::musicVolume() const { return m_musicVolume; }
void RecordingAudio::advanceTo(double seconds) { inner->advanceTo(seconds); }
const std::vector<float>& RecordingAudio::pitches() const { return m_pitches; }
void RecordingAudio::clear() {
    m_played.clear();
    m_pitches.clear();
}

}  // namespace bs
