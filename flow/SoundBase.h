#pragma once
/// The scene's sound bank: the clips that every part of the game plays one-shot through the
/// bank's audio source.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace bs {

class AudioSource;

class SoundBase : public Behaviour<SoundBase> {
public:
    static inline Ref<SoundBase> Instance;

    const AudioClip* click = nullptr;
    std::vector<const AudioClip*> combo;
    std::vector<const AudioClip*> swish;
    const AudioClip *bug = nullptr, *bugDissapier = nullptr, *pops = nullptr, *boiling = nullptr, *hit = nullptr,
                    *kreakWheel = nullptr, *spark = nullptr, *winSound = nullptr, *gameOver = nullptr,
                    *scoringStar = nullptr, *scoring = nullptr, *alert = nullptr, *aplauds = nullptr,
                    *OutOfMoves = nullptr, *Boom = nullptr, *black_hole = nullptr, *coins = nullptr;

    /// Registers before the profile and the field controller, which set its volume when they wake.
    int executionOrder() const override { return -300; }
    void awake() override;
    /// Fill the clip fields from the clip registry (a name it lacks leaves its field empty).
    void loadClips();
    /// The bank's audio source (on the same object).
    AudioSource* source() const;
    /// Play one clip one-shot through the bank (nothing when there is no bank or no clip).
    static void play(const AudioClip* clip);
};

}  // namespace bs
