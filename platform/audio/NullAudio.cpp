/*
 * Gives every playback call an empty body and reports itself silent to its callers.
 */
#include "platform/audio/NullAudio.h"

namespace bs {

void NullAudio::playOneShot(const AudioClip&, float, float) {}
void NullAudio::playMusic(const AudioClip&, float) {}
void NullAudio::setMusicVolume(float) {}
void NullAudio::stopMusic() {}
bool NullAudio::silent() const { return true; }

}  // namespace bs
