#include "platform/audio/AudioDevice.h"

#include <cmath>

#include "platform/audio/NullAudio.h"

namespace bs {

namespace {
std::unique_ptr<AudioDevice>& slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudio>();
    return device;
}
}  // namespace

AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::current() { return *slot(); }

void AudioDevice::install(std::unique_ptr<AudioDevice> device) {
    // Close the old device before the new one takes over, so two SDL devices never overlap
    // in the mixer's channel setup.
    slot().reset();
    slot() = device ? std::move(device) : std::make_unique<NullAudio>();
}

float AudioDevice::clampVolume(float volume) {
    if (std::isnan(volume) || volume <= 0.0f) return 0.0f;
    return volume >= 1.0f ? 1.0f : volume;
}

}  // namespace bs
