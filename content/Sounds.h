#pragma once
/// Every sound effect and the music loop of the game, synthesized on first use (mono,
/// 16-bit, 44100 Hz) and kept for the whole run. Making them leaves the game's random
/// sequence where it was, and every run makes the same sounds.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bs {

class Sounds {
public:
    /// The effect with exactly this name ("click", "combo3", "Boom"...), or nullptr.
    static const AudioClip* find(const std::string& name);
    /// All effects, in a fixed order. The music is not among them.
    static const std::vector<AudioClip>& all();
    /// The background music ("music"), about 14 s, made to loop without a seam.
    static const AudioClip& music();
    /// Fill the clip registry with the effects (at start; the game's sound bank takes its
    /// clips from there). The effects are still made on first use.
    static void registerClips();
};

}  // namespace bs
