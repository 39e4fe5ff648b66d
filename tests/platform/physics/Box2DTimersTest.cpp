#include <sys/time.h>

#include <chrono>

#include <gtest/gtest.h>

#include "platform/physics/Box2DTimers.h"

namespace bs::test {

// Quietening Box2D's timers must leave the wall clock of every other caller as it was.
TEST(Box2DTimersTest, OtherCallersKeepTheWallClock) {
    Box2DTimers::quieten();
    timeval tv{};
    ASSERT_EQ(gettimeofday(&tv, nullptr), 0);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    EXPECT_NEAR(static_cast<double>(tv.tv_sec), static_cast<double>(now), 2.0);
}

}  // namespace bs::test
