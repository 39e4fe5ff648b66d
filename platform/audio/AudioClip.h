#pragma once
/// A sound held in memory: mono signed 16-bit samples at `sampleRate` frames a second.
#include <cstdint>
#include <string>
#include <vector>

namespace bs {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    /// Length in seconds; 0 for an empty clip or a rate that is not positive.
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace bs
