/*
 * Checks the easing curves and the value tween built on them. The easing tests pin the curves at
 * their ends, spot-check shapes between and map names back to types. The tween tests then drive a
 * ValueTween by step and compare value, progress and done with what the matching ease call
 * predicts. Ends are compared exactly, so a finished tween must hold the target itself and not a
 * rounded neighbour, while points on the way get a small tolerance.
 */
#include "platform/render/Easing.h"
#include "platform/core/Log.h"
#include "platform/tween/ValueTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace bs {
namespace {

// Compares the floats bit for value with no tolerance, one axis at a time, so a failure names the
// axis that drifted.
void expectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (EaseType type : kAllEaseTypes) {
        SCOPED_TRACE(std::string(easeName(type)));
        EXPECT_EQ(ease(type, 0), 0.0f);
        EXPECT_EQ(ease(type, 1), 1.0f);
        // Outside 0..1 the ends hold rather than running on along the formula.
        EXPECT_EQ(ease(type, -0.5f), 0.0f);
        EXPECT_EQ(ease(type, 3), 1.0f);
        // NaN fails ordinary range comparisons, so it needs its own expectation: it counts as the
        // start and must not leak into a position.
        EXPECT_EQ(ease(type, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // Close to the ends the curve is close to them too (no jump at the pinned points).
        EXPECT_NEAR(ease(type, 0.001f), 0.0f, 0.02f);
        EXPECT_NEAR(ease(type, 0.999f), 1.0f, 0.02f);
    }
}

TEST(EasingTest, ShapesInBetween) {
    struct Case {
        EaseType type;
        float t, expected;
    };
    // The expected values come from the formulas: easeInOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125, at 0.75 it is 1 - 2 * 0.25 * 0.25 = 0.875, and easeOutCubic at 0.5 is 1 - 0.5 cubed =
    // 0.875.
    const Case cases[] = {
        {EaseType::linear, 0.3f, 0.3f},
        {EaseType::easeInQuad, 0.5f, 0.25f},
        {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::easeInOutQuad, 0.25f, 0.125f},
        {EaseType::easeInOutQuad, 0.75f, 0.875f},
        {EaseType::easeOutCubic, 0.5f, 0.875f},
        {EaseType::easeInOutSine, 0.5f, 0.5f},
        {EaseType::easeOutBounce, 1 / 2.75f, 1.0f},  // first touch of the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.type)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ease(c.type, c.t), c.expected, 1e-5f);
    }
    // Back and spring overshoot the end before settling.
    float backPeak = 0, springPeak = 0;
    // Sampling in hundredths is fine enough to catch the peak, which must pass the end value by
    // more than five percent.
    for (float t = 0; t < 1; t += 0.01f) {
        backPeak = std::max(backPeak, ease(EaseType::easeOutBack, t));
        springPeak = std::max(springPeak, ease(EaseType::spring, t));
    }
    EXPECT_GT(backPeak, 1.05f);
    EXPECT_GT(springPeak, 1.05f);
}

TEST(EasingTest, NamesRoundTrip) {
    for (EaseType type : kAllEaseTypes) {
        SCOPED_TRACE(std::string(easeName(type)));
        EXPECT_EQ(easeFromName(easeName(type)), type);
    }
    EXPECT_EQ(easeFromName("easeOutQuad"), EaseType::easeOutQuad);
    // A capital first letter is accepted as well as the plain spelling.
    EXPECT_EQ(easeFromName("EaseOutQuad"), EaseType::easeOutQuad);
    // The whole name has to match: a missing suffix, an extra letter or a trailing space gives no
    // ease at all, not the nearest one.
    for (const char* bad : {"", "easeOut", "easeOutQuadX", "bounce", "linear "}) {
        EXPECT_EQ(easeFromName(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(ValueTweenTest, ReachesTheEndValueExactlyOnTheLastStep) {
    const Vector3 from{1, 2, 3}, to{-4.1f, 5.3f, 0.7f};
    struct Case {
        float seconds, dt;
        int stepsToFinish;
    };
    // A step far longer than the tween, such as 1/60 s against 0.00001 s, must finish in one go
    // without running past the target.
    const Case cases[] = {
        {1.0f, 0.25f, 4},
        {0.5f, 1 / 60.0f, 30},
        {0.3f, 0.1f, 3},        // float steps that fall a hair short of the total still finish
        {0.00001f, 1 / 60.0f, 1},
        {0.00001f, 0.00001f, 1},
    };
    for (const Case& c : cases) {
        for (EaseType type : {EaseType::linear, EaseType::easeOutBounce, EaseType::spring}) {
            SCOPED_TRACE(std::to_string(c.seconds) + " s in steps of " + std::to_string(c.dt) + ", " +
                         std::string(easeName(type)));
            ValueTween tween(from, to, c.seconds, type);
            EXPECT_FALSE(tween.done());
            expectExactly(tween.value(), from);
            // Runs one step fewer than needed, so that the finishing step below can have its
            // return value checked. For 1 s in steps of 0.25 s that is three steps here and the
            // fourth after the loop.
            for (int i = 1; i < c.stepsToFinish; ++i) {
                tween.step(c.dt);
                ASSERT_FALSE(tween.done()) << "finished early, at step " << i;
                EXPECT_LT(tween.progress(), 1.0f);
            }
            expectExactly(tween.step(c.dt), to);
            EXPECT_TRUE(tween.done());
            EXPECT_EQ(tween.progress(), 1.0f);
            expectExactly(tween.step(c.dt), to);  // stays put afterwards
        }
    }
}

TEST(ValueTweenTest, NoTimeMeansDoneAtOnce) {
    const Vector3 from{1, 1, 1}, to{2, -3, 4};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite and NaN durations are treated like zero: progress could not advance sensibly
    // through them, so the tween starts out finished at its target.
    for (float seconds : {0.0f, -0.0f, -2.0f, nan, inf, -inf}) {
        SCOPED_TRACE("seconds = " + std::to_string(seconds));
        ValueTween tween(from, to, seconds, EaseType::easeOutBack);
        EXPECT_TRUE(tween.done());
        EXPECT_EQ(tween.progress(), 1.0f);
        expectExactly(tween.value(), to);
        expectExactly(tween.step(0.016f), to);
    }
}

TEST(ValueTweenTest, FollowsItsEasingInBetween) {
    const Vector3 from{2, -1, 0}, to{12, -21, 4};
    for (EaseType type : kAllEaseTypes) {
        SCOPED_TRACE(std::string(easeName(type)));
        ValueTween tween(from, to, 2.0f, type);
        for (float progress : {0.125f, 0.5f, 0.875f}) {
            // step takes elapsed time, not a position, so the time already spent is subtracted:
            // going from progress 0.125 to 0.5 of 2 s needs 1.0 - 0.25 = 0.75 s.
            Vector3 v = tween.step(2.0f * progress - 2.0f * tween.progress());
            EXPECT_FLOAT_EQ(tween.progress(), progress);
            const float e = ease(type, progress);
            // Each axis is start plus distance times eased progress; x covers 10 units from 2, so
            // an eased 0.25 gives 4.5. Overshooting eases go past the target by the same rule.
            EXPECT_NEAR(v.x, 2 + 10 * e, 1e-3f);
            EXPECT_NEAR(v.y, -1 - 20 * e, 1e-3f);
            EXPECT_NEAR(v.z, 4 * e, 1e-3f);
            expectExactly(tween.value(), v);
        }
    }
}

TEST(ValueTweenTest, IgnoresStepsThatDoNotMoveTimeForward) {
    ValueTween tween({0, 0, 0}, {8, 0, 0}, 1.0f, EaseType::linear);
    tween.step(0.5f);
    const Vector3 half = tween.value();
    // A NaN added to the elapsed time would stay there for good, so it has to be dropped like a
    // zero or backward step.
    for (float dt : {0.0f, -0.25f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE("dt = " + std::to_string(dt));
        expectExactly(tween.step(dt), half);
        EXPECT_EQ(tween.progress(), 0.5f);
    }
    // A huge step simply finishes.
    expectExactly(tween.step(std::numeric_limits<float>::infinity()), {8, 0, 0});
    EXPECT_TRUE(tween.done());
}

}  // namespace
}  // namespace bs
