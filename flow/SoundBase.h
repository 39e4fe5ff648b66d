#pragma once
/// The scene's sound bank: the clips that every part of the game plays one-shot through the
/// bank's audio source.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace bs {

class AudioSource;

class SoundBase : public Behaviour<SoundBase> {
public:
    static constexpr int kFallClips = 8;
    static inline Ref<SoundBase> Instance;

    const AudioClip* click = nullptr;
    std::vector<const AudioClip*> combo;
    std::vector<const AudioClip*> swish;
    const AudioClip *bug = nullptr, *bugDissapier = nullptr, *pops = nullptr, *boiling = nullptr, *hit = nullptr,
                    *kreakWheel = nullptr, *spark = nullptr, *winSound = nullptr, *gameOver = nullptr,
                    *scoringStar = nullptr, *scoring = nullptr, *alert = nullptr, *aplauds = nullptr,
                    *OutOfMoves = nullptr, *Boom = nullptr, *black_hole = nullptr, *coins = nullptr;
    /// Balls dropping off the field: entry n - 1 patters with n balls (the last for n or more).
    std::vector<const AudioClip*> fall;
    /// The fire ball's roar at its launch, and a cloud ball taking a colour.
    const AudioClip *fire = nullptr, *cloud = nullptr;

    /// Pitch of the pop of a group of `size` balls: a semitone for each ball over three, up to a fifth.
    static float groupPitch(int size);
    /// Pitch of a pot's catch by what it pays: 10 plays as made, each doubling three semitones higher.
    static float potPitch(int value);
    /// Plays the fall of `count` balls.
    static void playFall(int count);

    /// Registers before the profile and the field controller, which set its volume when they wake.
    int executionOrder() const override { return -300; }
    void awake() override;
    /// Fill the clip fields from the clip registry (a name it lacks leaves its field empty).
    void loadClips();
    /// The bank's audio source (on the same object).
    AudioSource* source() const;
    /// Play one clip one-shot through the bank, its pitch times `pitch` (nothing when there is
    /// no bank or no clip).
    static void play(const AudioClip* clip, float pitch = 1.0f);

    /// A clip the bank was asked to play, and the game time it was asked at.
    struct Played {
        std::string clip;
        double time = 0;
    };
    /// Every clip played through this bank, oldest first.
    std::vector<Played> played;
};

}  // namespace bs
