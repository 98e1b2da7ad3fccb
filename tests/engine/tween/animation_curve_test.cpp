#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/animation_curve.h"

using namespace engine;

TEST(AnimationCurve, HermiteSegmentsFollowTheTangents) {
    // Flat ends: the smoothstep curve.
    AnimationCurve smooth = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(smooth.evaluate(0.25f), 0.15625f);
    // Tangents matching the chord give a straight line, also over a longer span.
    AnimationCurve line = AnimationCurve::linear(2, 10, 6, 30);
    EXPECT_FLOAT_EQ(line.evaluate(3), 15);
    EXPECT_FLOAT_EQ(line.evaluate(5.5f), 27.5f);
    // A pulse up and back with flat keys.
    AnimationCurve pulse({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(pulse.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(pulse.evaluate(0.75f), 0.5f);
    EXPECT_NEAR(pulse.evaluate(0.125f), 0.15625f, 1e-6f);
}

TEST(AnimationCurve, OutsideTheKeysAndOddInput) {
    AnimationCurve c({{1, 5, 0, 0}, {0, 2, 0, 0}});  // given out of order
    EXPECT_FLOAT_EQ(c.startTime(), 0);
    EXPECT_FLOAT_EQ(c.evaluate(-1), 2);
    EXPECT_FLOAT_EQ(c.evaluate(9), 5);
    EXPECT_FLOAT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 2);
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(0.5f), 0);
    // An infinite tangent holds the value until the next key.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 3, inf, 0}});
    EXPECT_FLOAT_EQ(step.evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.evaluate(1), 3);
    c.addKey({0.5f, 9, 0, 0});
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 9);
    EXPECT_EQ(c.keys().size(), 3u);
}
