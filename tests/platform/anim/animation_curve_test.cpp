// Keyframed curves: empty, the factory shapes, clamping at the ends and Hermite segments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/animation_curve.h"

namespace ulvo {
namespace {

TEST(AnimationCurveTest, EmptyCurveIsZeroEverywhere) {
    const AnimationCurve curve;
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 7.0f}) EXPECT_EQ(curve.Evaluate(t), 0);
}

TEST(AnimationCurveTest, FactoryCurves) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float at0, atQuarter, atHalf, at1;
    };
    const Case cases[] = {
        {"linear", AnimationCurve::Linear(), 0, 0.25f, 0.5f, 1},
        {"ease in-out", AnimationCurve::EaseInOut(), 0, 0.15625f, 0.5f, 1},  // 3s^2 - 2s^3
        {"constant", AnimationCurve::Constant(0.3f), 0.3f, 0.3f, 0.3f, 0.3f},
        {"linear 2..4 to 10..20", AnimationCurve::Linear(2, 10, 4, 20), 10, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.curve.Evaluate(0), c.at0);
        EXPECT_FLOAT_EQ(c.curve.Evaluate(0.25f), c.atQuarter);
        EXPECT_FLOAT_EQ(c.curve.Evaluate(0.5f), c.atHalf);
        EXPECT_FLOAT_EQ(c.curve.Evaluate(1), c.at1);
    }
    const AnimationCurve shifted = AnimationCurve::Linear(2, 10, 4, 20);
    EXPECT_FLOAT_EQ(shifted.Evaluate(3), 15);
    EXPECT_FLOAT_EQ(shifted.Evaluate(9), 20);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeysAndSurvivesNaN) {
    const AnimationCurve curve = AnimationCurve::Linear();
    EXPECT_EQ(curve.Evaluate(-5), 0);
    EXPECT_EQ(curve.Evaluate(5), 1);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 1);
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0);
    const AnimationCurve single({{0.5f, 4, 1, 1}});
    EXPECT_EQ(single.Evaluate(0), 4);
    EXPECT_EQ(single.Evaluate(1), 4);
}

TEST(AnimationCurveTest, KeysInAnyOrderAndTangents) {
    // Three keys given out of order; the middle one has a steep slope through it.
    AnimationCurve curve({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(curve.AddKey({0.5f, 0.5f, 2, 2}), 1);
    EXPECT_EQ(curve.AddKey({std::nanf(""), 9, 0, 0}), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // Segment 0..0.5 with slopes 0 and 2: h01 * 0.5 + h11 * 0.5 * 2 at s = 0.5 is 0.25 - 0.125.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.125f);
    // An infinite slope makes the segment a step.
    const AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 2, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 2);
}

}  // namespace
}  // namespace ulvo
