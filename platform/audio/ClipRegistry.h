#pragma once
/// The game's clips by name. The content fills it at start with a lookup over its clip set
/// (which may make the clips on first use); the game's sound bank asks it by name, so the
/// game never reaches into the content for its sounds. A clip handed out stays valid for the
/// whole run.
#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"

namespace bs {

class ClipRegistry {
public:
    using Lookup = std::function<const AudioClip*(const std::string& name)>;
    /// Hand over the content's lookup, replacing any before it; an empty one empties the registry.
    static void fill(Lookup lookup);
    /// The clip with exactly this name, or nullptr when the name is unknown or nothing is filled.
    static const AudioClip* find(const std::string& name);
};

}  // namespace bs
