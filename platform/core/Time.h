#pragma once
/// The one simulated clock. Game code reads these, never the wall clock.

namespace bs {

class Time {
public:
    /// Game time in seconds at the start of this frame (during a physics step: that step's time).
    static float time() { return static_cast<float>(s_time); }
    static double timeD() { return s_time; }
    /// Seconds since the previous frame (during a physics step: the fixed step).
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static long frameCount() { return s_frame; }
    /// Seconds since start that also run while the engine is paused (scripts, tests).
    static double unscaledTimeD() { return s_unscaledTime; }
    static bool inFixedStep() { return s_inFixedStep; }
    static int targetFrameRate() { return s_targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    // Written by the frame loop only.
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_deltaTime = 1.0f / 60.0f;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline long s_frame = 0;
    static inline bool s_inFixedStep = false;
    static inline int s_targetFrameRate = 60;
};

}  // namespace bs
