// The life timer: the time away credited at start, the countdown, and what the label shows.
#include <gtest/gtest.h>

#include "ProfileWorld.h"
#include "flow/LIFESAddCounter.h"
#include "platform/ui/UIText.h"

namespace bs::test {
namespace {

// Opens the real map and keeps the timer component, its label and the lives count beside it. Tests
// write InitScript's static fields directly and then either step frames or call CheckPassedTime()
// themselves.
class LifeTimer : public ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        // Set before the map opens, so that the start is not treated as a first launch.
        PlayerPrefs::setInt("Lauched", 1);
        openMap();
        counter = Engine::get().scene().findPath("Canvas/TopBar/LivesBox/LifeTimer")->getComponent<LIFESAddCounter>();
        label = counter->gameObject().getComponent<UIText>();
        count = Engine::get()
                    .scene()
                    .findPath("Canvas/TopBar/LivesBox")
                    ->transform()
                    .find("Lifes")
                    ->gameObject()
                    .getComponent<UIText>();
    }
    /// `missing` lives below the cap, last seen leaving `away` seconds ago with `rest` left.
    void awayFor(int missing, long long away, float rest) {
        InitScript::Lifes = InitScript::CapOfLife - missing;
        InitScript::RestLifeTimer = rest;
        InitScript::DateOfExit = WallClock::toIso(WallClock::now() - away);
        // With the timer stopped, the next frame checks the time away again before it counts down;
        // without this the values set above would just go on ticking.
        counter->startTimer = false;
    }
    LIFESAddCounter* counter = nullptr;
    UIText* label = nullptr;
    UIText* count = nullptr;
};

TEST_F(LifeTimer, TimeAwayIsCredited) {
    struct Case {
        const char* name;
        int missing;
        long long away;
        float rest;
        int livesAfter;
        float timerAfter;
    };
    // A life takes 900 s. In the first row 1801 s is more than the 2 x 900 missing, so the lives
    // fill up and the timer is 0. In the second, 1000 - 100 leaves 900 s, which is not more than
    // one interval, so 99997 becomes 99998 and the timer starts again at 900. In the third, 200 s
    // only bring 300 down to 100.
    const Case cases[] = {
        {"1801 s cover both missing lives", 2, 1801, 300, 99999, 0},
        {"1000 s with 100 left: one life, timer again", 2, 1000, 100, 99998, 900},
        {"200 s of 300 left", 1, 200, 300, 99998, 100},
        {"exactly both intervals is not more than them", 2, 1800, 900, 99998, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        awayFor(c.missing, c.away, c.rest);
        ASSERT_TRUE(counter->startTimer == false);
        const bool ticking = counter->CheckPassedTime();
        EXPECT_EQ(InitScript::Lifes, c.livesAfter);
        EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, c.timerAfter);
        // The return value says whether a countdown is still needed, which is the case below the
        // cap.
        EXPECT_EQ(ticking, c.livesAfter < InitScript::CapOfLife);
    }
}

TEST_F(LifeTimer, CountsDownAndCreditsALifeInTheFrameItReachesOneSecond) {
    awayFor(2, 0, 0);
    // No rest is stored, so a new interval of 900 s begins and loses 1/60 s in the same frame. The
    // label drops the fraction: 899.98 reads "14:59".
    step();
    EXPECT_TRUE(counter->startTimer);
    EXPECT_EQ(label->text, "14:59") << "a fresh interval, less the first frame";
    EXPECT_TRUE(count->gameObject().activeSelf());
    EXPECT_EQ(count->text, "99,997");
    InitScript::RestLifeTimer = 61.5f;
    step();
    EXPECT_EQ(label->text, "01:01");
    // Frames of 1/60 s: the one that brings the timer to 1 s or less credits a life.
    InitScript::RestLifeTimer = 1.0f + 1.5f / 60.0f;
    // 1.025 s less one frame is about 1.008, still above 1, so no life yet. The next step gives
    // about 0.992, which credits the life and puts the timer back to 900, shown as "15:00".
    step();
    EXPECT_EQ(InitScript::Lifes, 99997);
    EXPECT_EQ(label->text, "00:01");
    step();
    EXPECT_EQ(InitScript::Lifes, 99998);
    EXPECT_EQ(label->text, "15:00");

    // The last life: the label says "FULL" and the count hides, so 99999 never shows.
    InitScript::RestLifeTimer = 1.01f;
    step();
    EXPECT_EQ(InitScript::Lifes, 99999);
    EXPECT_EQ(label->text, "FULL");
    EXPECT_FALSE(count->gameObject().activeSelf());
}

// 5000 s away would cover five intervals, yet at the cap the timer must neither start nor gain any
// rest.
TEST_F(LifeTimer, AtTheCapNothingIsCreditedAndTheLabelSaysFull) {
    InitScript::RestLifeTimer = 0;
    InitScript::DateOfExit = WallClock::toIso(WallClock::now() - 5000);
    step(3);
    EXPECT_EQ(label->text, "FULL");
    EXPECT_FALSE(counter->startTimer);
    EXPECT_EQ(InitScript::RestLifeTimer, 0);
    EXPECT_FALSE(count->gameObject().activeSelf());
}

TEST_F(LifeTimer, AnExitDateInTheFutureOrUnreadableIsTakenAsNow) {
    for (const char* stored : {"2031-01-01T00:00:00Z", "24/12/2026 08:00:00", "garbage", "2026-02-30T00:00:00Z"}) {
        SCOPED_TRACE(stored);
        InitScript::Lifes = InitScript::CapOfLife - 1;
        InitScript::RestLifeTimer = 500;
        InitScript::DateOfExit = stored;
        // Cleared for each value, so the count below belongs to this one alone.
        Log::clear();
        EXPECT_TRUE(counter->CheckPassedTime());
        EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife - 1);
        EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 500) << "no time away";
        // The bad date is replaced by the current time of the test clock, so a later check reads a
        // valid one.
        EXPECT_EQ(InitScript::DateOfExit, "2026-12-24T08:00:00Z");
        int lines = 0;
        for (const std::string& l : Log::lines())
            if (l.find("taken as now") != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(LifeTimer, ResumingCreditsTheTimeInTheBackground) {
    awayFor(1, 0, 0);
    step();
    ASSERT_TRUE(counter->startTimer);
    EXPECT_EQ(label->text, "14:59");
    // Pause has to come before the clock moves, because it stores the exit time that Resume
    // measures from. Of the 899.98 s left, 300 pass in the background and one more frame runs,
    // leaving about 599.97, shown as "09:59".
    AppEvents::post(AppEvents::Kind::Pause);
    WallClock::advance(300);
    AppEvents::post(AppEvents::Kind::Resume);
    step();
    EXPECT_EQ(label->text, "09:59");
}

}  // namespace
}  // namespace bs::test
