#pragma once
/// A sound held in memory: mono signed 16-bit samples at `sampleRate` frames a second. A clip
/// made by code may carry its maker instead of its samples; the samples are then made in
/// place the first time they are needed (a device that can be heard plays the clip, or its
/// length is asked), so a run without sound never makes them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bs {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    mutable std::vector<int16_t> samples;
    /// The clip lives, and its samples stay as made, for the whole run: a device may play
    /// straight from them instead of keeping a copy.
    bool lasting = false;
    /// Makes the samples of a clip made on first use; emptied once it has run.
    mutable std::function<std::vector<int16_t>()> make = nullptr;

    /// Makes the samples now if they are still to be made.
    void ready() const {
        if (!make)
            return;
        auto m = std::move(make);
        make = nullptr;
        samples = m();
    }
    /// Length in seconds; 0 for an empty clip or a rate that is not positive.
    float seconds() const {
        ready();
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace bs
