#include "platform/render/AnimationCurve.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace bs {
namespace {

bool loggedWarningAbout(const std::string& word) {
    for (const std::string& line : Log::lines())
        if (line.find("AnimationCurve") != std::string::npos && line.find(word) != std::string::npos) return true;
    return false;
}

TEST(AnimationCurveTest, EvaluatesAtBetweenAndOutsideKeys) {
    // Flat tangents make each stretch a smoothstep from one value to the next.
    const AnimationCurve curve{{0, 1, 0, 0}, {1, 3, 0, 0}, {3, -1, 0, 0}};
    struct Case {
        float t, expected;
    };
    const Case cases[] = {
        {0, 1},    {1, 3},     {3, -1},        // at the keys
        {0.5f, 2}, {0.25f, 1.3125f}, {2, 1},   // between: 1 + 2 * smoothstep
        {-5, 1},   {3.0001f, -1}, {100, -1},   // before the first, after the last key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        EXPECT_NEAR(curve.evaluate(c.t), c.expected, 1e-6f);
    }
}

TEST(AnimationCurveTest, TangentsAreSlopesPerSecond) {
    // Over a two-second stretch a slope of 1 at the start lifts the middle by
    // h10(0.5) * span * slope = 0.125 * 2 * 1; the same slope arriving at the end pulls it back.
    EXPECT_NEAR((AnimationCurve{{0, 0, 0, 1}, {2, 0, 0, 0}}).evaluate(1), 0.25f, 1e-6f);
    EXPECT_NEAR((AnimationCurve{{0, 0, 0, 0}, {2, 0, 1, 0}}).evaluate(1), -0.25f, 1e-6f);
    // Only the out side of the first key and the in side of the second key shape the stretch.
    EXPECT_NEAR((AnimationCurve{{0, 0, 7, 0}, {2, 0, 0, 7}}).evaluate(1), 0.0f, 1e-6f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.evaluate(0), 0.0f);
    EXPECT_EQ(empty.evaluate(5), 0.0f);
    EXPECT_EQ(empty.length(), 0.0f);

    AnimationCurve one;
    EXPECT_EQ(one.addKey(2, 4.5f), 0);
    for (float t : {-1.0f, 2.0f, 9.0f}) EXPECT_EQ(one.evaluate(t), 4.5f) << "t = " << t;
    EXPECT_EQ(one.keys()[0].inTangent, 0.0f);
    EXPECT_EQ(one.keys()[0].outTangent, 0.0f);
    EXPECT_EQ(one.length(), 0.0f);
}

TEST(AnimationCurveTest, TwoAddedKeysMakeAStraightLine) {
    for (const AnimationCurve& curve : {AnimationCurve::linear(1, 2, 3, -4), [] {
                                            AnimationCurve c;
                                            c.addKey(3, -4);  // out of order on purpose
                                            c.addKey(1, 2);
                                            return c;
                                        }()}) {
        ASSERT_EQ(curve.keys().size(), 2u);
        EXPECT_EQ(curve.keys()[0].time, 1.0f);
        EXPECT_FLOAT_EQ(curve.length(), 2.0f);
        for (float t = 1; t <= 3; t += 0.125f) EXPECT_NEAR(curve.evaluate(t), 2 - 3 * (t - 1), 1e-5f) << "t = " << t;
    }
}

// The game's hop: y runs from y0 to 6 in half a second, with a key added later at
// (0.2, y0 - 1) so the object dips first, then rises.
class AnimationCurveHopTest : public testing::TestWithParam<float> {};

TEST_P(AnimationCurveHopTest, AddedKeyDipsThenRises) {
    const float y0 = GetParam();
    AnimationCurve y = AnimationCurve::linear(0, y0, 0.5f, 6);
    EXPECT_EQ(y.addKey(0.2f, y0 - 1), 1);
    ASSERT_EQ(y.keys().size(), 3u);

    EXPECT_EQ(y.evaluate(0), y0);
    EXPECT_EQ(y.evaluate(0.2f), y0 - 1);
    EXPECT_EQ(y.evaluate(0.5f), 6.0f);

    // Smooth tangents: the new key takes the slope between its neighbours, and the end keys
    // are re-sloped one-sidedly towards it.
    EXPECT_FLOAT_EQ(y.keys()[1].inTangent, (6 - y0) / 0.5f);
    EXPECT_FLOAT_EQ(y.keys()[1].outTangent, (6 - y0) / 0.5f);
    EXPECT_FLOAT_EQ(y.keys()[0].outTangent, -1 / 0.2f);
    EXPECT_FLOAT_EQ(y.keys()[2].inTangent, (6 - (y0 - 1)) / 0.3f);

    bool dipped = false;
    for (float t = 0.01f; t < 0.2f; t += 0.01f) dipped = dipped || y.evaluate(t) < y0;
    EXPECT_TRUE(dipped);
    EXPECT_LT(y.evaluate(0.05f), y0);
    // Past the lowest point the curve climbs all the way to 6.
    float previous = y.evaluate(0.2f);
    for (float t = 0.25f; t <= 0.5f; t += 0.05f) {
        float v = y.evaluate(t);
        EXPECT_GT(v, previous) << "t = " << t;
        previous = v;
    }
}

INSTANTIATE_TEST_SUITE_P(StartHeights, AnimationCurveHopTest, testing::Values(-4.0f, 0.0f, 2.5f));

TEST(AnimationCurveTest, AddKeyKeepsOrderReplacesSameTimeAndResmoothsNeighbours) {
    AnimationCurve curve;
    EXPECT_EQ(curve.addKey(1, 10), 0);
    EXPECT_EQ(curve.addKey(0, 0), 0);
    EXPECT_EQ(curve.addKey(2, 0), 2);
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, 0.0f);  // slope from (0, 0) to (2, 0)

    // A key at an existing time replaces it instead of adding a zero-length stretch.
    EXPECT_EQ(curve.addKey(2, 4), 2);
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.evaluate(2), 4.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, 2.0f);  // neighbour re-sloped: (4 - 0) / 2

    // An inner neighbour takes the slope across the new key, not across its old neighbour.
    EXPECT_EQ(curve.addKey(1.5f, 13), 2);
    ASSERT_EQ(curve.keys().size(), 4u);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 13 / 1.5f);
    EXPECT_FLOAT_EQ(curve.keys()[3].inTangent, (4 - 13) / 0.5f);
    const float times[] = {0, 1, 1.5f, 2}, values[] = {0, 10, 13, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curve.keys()[i].time, times[i]);
        EXPECT_EQ(curve.evaluate(times[i]), values[i]);
    }
}

TEST(AnimationCurveTest, BadKeysAreDroppedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Log::clear();
    const AnimationCurve curve{{2, 5, 0, 0}, {nan, 1, 0, 0}, {0, 1, 0, inf}, {1, nan, 0, 0}, {2, 7, 0, 0}, {inf, 3, 0, 0}};
    EXPECT_TRUE(loggedWarningAbout("non-finite time or value"));
    EXPECT_TRUE(loggedWarningAbout("non-finite tangent"));
    EXPECT_TRUE(loggedWarningAbout("shared a time"));

    // Sorted, the later of the two keys at 2 kept, the infinite tangent flattened.
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[0].outTangent, 0.0f);
    EXPECT_EQ(curve.keys()[1].value, 7.0f);
    EXPECT_NEAR(curve.evaluate(1), 4.0f, 1e-6f);
    EXPECT_EQ(curve.evaluate(nan), 1.0f);  // a NaN time reads the start, never garbage

    AnimationCurve added = AnimationCurve::linear(0, 0, 1, 1);
    Log::clear();
    EXPECT_EQ(added.addKey(nan, 3), -1);
    EXPECT_EQ(added.addKey(0.5f, inf), -1);
    EXPECT_TRUE(loggedWarningAbout("non-finite"));
    EXPECT_EQ(added.keys().size(), 2u);
}

TEST(AnimationCurveTest, LengthSpansFirstToLastKey) {
    EXPECT_FLOAT_EQ(AnimationCurve::linear(0, 1, 0.5f, 2).length(), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::linear(0.25f, 1, 1, 2).length(), 0.75f);
}

}  // namespace
}  // namespace bs
