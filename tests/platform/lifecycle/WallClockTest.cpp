/*
 * Checks the conversion between seconds since 1970 and ISO text in both directions, the strictness
 * of the parser, and a clock that tests can set by hand.
 */
#include "platform/lifecycle/WallClock.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

TEST(WallClockTest, IsoTextRoundTripsAndReadsOffsets) {
    struct Case {
        long long t;
        const char* text;
    };
    // Includes 29 February 2000, a leap day in a century year, and the last second of 2099.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {1798099200, "2026-12-24T08:00:00Z"},
        {4102444799, "2099-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WallClock::toIso(c.t), c.text);
        EXPECT_EQ(WallClock::parseIso(c.text), c.t);
    }
    // Ten o'clock at +02:00 is eight o'clock UTC, and the fraction in the next line is dropped.
    EXPECT_EQ(WallClock::parseIso("2026-12-24T10:00:00+02:00"), 1798099200);
    EXPECT_EQ(WallClock::parseIso("2026-12-24T08:00:00.750Z"), 1798099200);
}

TEST(WallClockTest, RefusesAnythingButAFullUtcDate) {
    for (const char* bad : {"", "2026-12-24", "2026-12-24T08:00:00", "24/12/2026 08:00:00", "2026-13-01T00:00:00Z",
                            "2025-02-29T00:00:00Z", "2026-12-24T24:00:00Z", "2026-12-24T08:00:00Zjunk",
                            "2026-12-24 08:00:00Z", "+026-12-24T08:00:00Z"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WallClock::parseIso(bad).has_value());
    }
}

TEST(WallClockTest, ATestClockStandsStillUntilMoved) {
    WallClock::set(1000);
    EXPECT_EQ(WallClock::now(), 1000);
    WallClock::advance(25);
    EXPECT_EQ(WallClock::now(), 1025);
    // Hands time back to the real clock; left set, it would stay at 1025 for later tests. The
    // bound below falls in late December 2016.
    WallClock::clear();
    EXPECT_GT(WallClock::now(), 1798099200 - 86400 * 365 * 10);
}

}  // namespace
}  // namespace bs
