#pragma once
/// Where the game sends its sounds. One device is current at a time (the silent one until
/// another is installed); volumes run from 0 to 1 and anything outside is clamped.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace bs {

class AudioDevice {
public:
    virtual ~AudioDevice();
    /// Starts the clip once, over whatever else is playing, its speed and pitch times `pitch`.
    virtual void playOneShot(const AudioClip& clip, float volume, float pitch = 1.0f) = 0;
    /// Loops the clip as background music, replacing the music that plays.
    virtual void playMusic(const AudioClip& clip, float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stopMusic() = 0;
    /// True when nothing can be heard from this device.
    virtual bool silent() const = 0;
    /// The frame loop's clock after each frame (game seconds): a device that keeps the game's
    /// pace instead of a sound card's renders up to it.
    virtual void advanceTo(double /*seconds*/) {}

    /// The device in use. The reference stays valid until the next install().
    static AudioDevice& current();
    /// Makes `device` current and destroys the previous one; nullptr installs the silent device.
    /// Install nullptr before shutting SDL down so the SDL device closes first.
    static void install(std::unique_ptr<AudioDevice> device);

protected:
    /// Volume in [0, 1]; NaN counts as 0.
    static float clampVolume(float volume);
};

}  // namespace bs
