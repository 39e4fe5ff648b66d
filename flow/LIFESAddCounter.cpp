/*
 * Counts down to the next life and shows the time left, or a word for full, on a label. While
 * startTimer is false, update has CheckPassedTime weigh the time since DateOfExit against the
 * lives missing; once the timer runs, TimeCount takes off each frame's time. Pausing or disabling
 * sets DateOfExit, and resuming or enabling clears startTimer, so the time away is worked out
 * afresh.
 */
#include "flow/LIFESAddCounter.h"

#include <cmath>
#include <cstdio>

#include "flow/InitScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/lifecycle/WallClock.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"

namespace bs {

void LIFESAddCounter::start() {
    if (!text)
        text = gameObject().getRef<UIText>();
    // A hand-edited timer longer than the interval would count down from a nonsense time.
    if (InitScript::RestLifeTimer > TotalTimeForRestLife) {
        Log::warning("store: \"RestLifeTimer\" was " + std::to_string(InitScript::RestLifeTimer) + ", repaired to " +
                     std::to_string(TotalTimeForRestLife));
        InitScript::RestLifeTimer = TotalTimeForRestLife;
    }
}

void LIFESAddCounter::remapRefs(RefRemapper& r) {
    r(text);
    r(lifeCount);
}

void LIFESAddCounter::onEnable() {
    startTimer = false;
    if (!m_appEvents)
        m_appEvents = AppEvents::subscribe([self = gameObject().getRef<LIFESAddCounter>()](AppEvents::Kind k) {
            LIFESAddCounter* c = self.get();
            if (!c)
                return;
            if (k == AppEvents::Kind::Pause)
                InitScript::DateOfExit = WallClock::toIso(WallClock::now());
            if (k == AppEvents::Kind::Resume)
                c->startTimer = false;
        });
}

void LIFESAddCounter::onDisable() {
    AppEvents::unsubscribe(m_appEvents);
    m_appEvents = 0;
    InitScript::DateOfExit = WallClock::toIso(WallClock::now());
}

// Both parts are rounded down: 125.7 seconds are shown as 02:05.
std::string LIFESAddCounter::format(float seconds) {
    const int m = static_cast<int>(std::floor(seconds / 60));
    const int s = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(m)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

void LIFESAddCounter::update() {
    if (!startTimer) {
        InitScript::DateOfRestLife = WallClock::now();
        // At the cap the first test already fails, so CheckPassedTime is not called and DateOfExit
        // stays as it is.
        if (InitScript::Lifes < InitScript::CapOfLife && CheckPassedTime())
            startTimer = true;
    }
    if (startTimer)
        TimeCount(Time::deltaTime());
    UIText* t = text.get();
    // The counting comes before this test, so a missing label does not stop lives from coming
    // back.
    if (!t || !gameObject().activeInHierarchy())
        return;
    const bool below = InitScript::Lifes < InitScript::CapOfLife;
    if (below) {
        t->setEnabled(true);
        t->text = format(InitScript::RestLifeTimer);
        InitScript::timeForReps = t->text;
    } else {
        // TRANSLATORS: as in the map's top bar: about 5 letters.
        t->text = tr("FULL");
    }
    if (UIText* c = lifeCount.get()) {
        c->gameObject().setActive(below);
        if (below)
            c->text = Language::number(InitScript::Lifes);
    }
}

bool LIFESAddCounter::CheckPassedTime() {
    Log::debug("DateOfExit " + InitScript::DateOfExit);
    const long long now = WallClock::now();
    const long long exit = InitScript::checkedDateOfExit(now);
    const double elapsed = static_cast<double>(now - exit);
    const double missing = static_cast<double>(InitScript::CapOfLife - InitScript::Lifes);
    // Time enough for all missing lives fills them at once: were the interval 600 seconds, 2
    // missing lives would need more than 1200. Returning false leaves startTimer off, as nothing
    // remains to count.
    if (elapsed > static_cast<double>(TotalTimeForRestLife) * missing) {
        if (InitScript* is = InitScript::Instance.get())
            is->RestoreLifes();
        else
            InitScript::Lifes = InitScript::CapOfLife;
        InitScript::RestLifeTimer = 0;
        return false;
    }
    TimeCount(static_cast<float>(elapsed));
    return true;
}

void LIFESAddCounter::TimeCount(float tick) {
    // A timer at 0 or below counts as not running and first gets a full interval.
    if (InitScript::RestLifeTimer <= 0)
        ResetTimer();
    InitScript::RestLifeTimer -= tick;
    // A life is due at 1 second, not at 0: 1.2 less a tick of 0.3 leaves 0.9, so a life is added
    // and a new interval begins.
    if (InitScript::RestLifeTimer <= 1 && InitScript::Lifes < InitScript::CapOfLife) {
        if (InitScript* is = InitScript::Instance.get())
            is->AddLife(1);
        else
            ++InitScript::Lifes;
        ResetTimer();
    }
}

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

}  // namespace bs
