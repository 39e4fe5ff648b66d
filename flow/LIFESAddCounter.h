#pragma once
/// The life timer: a label that shows the time to the next life ("{0:00}:{1:00}") while lives
/// are below the cap, or "FULL" at the cap. It credits one life each `TotalTimeForRestLife`
/// seconds, and, when it starts ticking, the time the game was away since "DateOfExit"
/// (the calendar clock, WallClock). An optional count label shows the lives below the cap and
/// hides at the cap, so the cap's number never shows.
#include "platform/core/Component.h"

namespace bs {

class UIText;

class LIFESAddCounter : public Behaviour<LIFESAddCounter> {
public:
    /// The label it writes, taken from its own object at start.
    Ref<UIText> text;
    /// The lives count next to the heart (optional).
    Ref<UIText> lifeCount;
    /// The regeneration interval in seconds.
    float TotalTimeForRestLife = 900;
    /// Whether the timer ticks; cleared whenever the label is shown again or the game returns.
    bool startTimer = false;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void remapRefs(RefRemapper& r) override;

    /// Credits the time away since DateOfExit: all lives when it covers the missing ones
    /// (false: nothing left to count), else that much of the countdown (true).
    bool CheckPassedTime();
    /// Counts `tick` seconds down; at one second or less a life is credited and the timer
    /// starts again. At most one life per call.
    void TimeCount(float tick);
    void ResetTimer();
    /// "mm:ss" of a number of seconds, as the label shows it.
    static std::string format(float seconds);

private:
    int m_appEvents = 0;
};

}  // namespace bs
