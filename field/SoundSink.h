#pragma once
/// The sounds the field and the shot ask for. The scene's sound bank (the flow's `SoundBase`)
/// sits above them: `FlowHookup` fills these in when the program starts; until then, as with no
/// bank in the scene, nothing plays.
namespace bs {

class SoundSink {
public:
    /// The bank's clips by the names of its fields; `swish` is its first entry (a launch).
    enum class Cue { kreakWheel, cloud, swish, fire, black_hole, spark, hit, Boom, scoringStar };

    /// Play one clip of the bank (nothing when it has no such clip).
    static inline void (*play)(Cue cue) = [](Cue) {};
    /// The combo clip of combo `level` (1 and up), lifted by the size of the group that popped.
    static inline void (*playCombo)(int level, int groupSize) = [](int, int) {};
    /// The patter of `count` balls falling off the field.
    static inline void (*playFall)(int count) = [](int) {};
    /// Volume of the bank's source: 1 without one.
    static inline float (*volume)() = [] { return 1.0f; };
    /// Set the volume of the bank's source (nothing without one).
    static inline void (*setVolume)(float v) = [](float) {};
};

}  // namespace bs
