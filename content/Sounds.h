#pragma once
/// Every sound effect and the music loop of the game, synthesized on first use (mono,
/// 16-bit, 44100 Hz) and kept for the whole run. Each clip has its own seed: it sounds the
/// same on every run whichever clips were made before it, and making it leaves the game's
/// random sequence where it was.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bs {

class Scene;

class Sounds {
public:
    /// The effect with exactly this name ("click", "combo3", "Boom"...), made, or nullptr.
    static const AudioClip* find(const std::string& name);
    /// All effects, in a fixed order, every one made. The music is not among them.
    static const std::vector<AudioClip>& all();
    /// The background music ("music"), about 14 s, made to loop without a seam. Its samples
    /// are made when a device that can be heard first plays it (AudioClip::ready).
    static const AudioClip& music();
    /// Fill the clip registry with the effects (at start; the game's sound bank takes its
    /// clips from there). The registry hands the clips out unmade; a device that can be
    /// heard makes each when it first plays it, so a silent run makes none.
    static void registerClips();
    /// The scene's sound bank "SoundBase" and its looping music source "Music".
    static void addSoundBankAndMusic(Scene& s);
};

}  // namespace bs
