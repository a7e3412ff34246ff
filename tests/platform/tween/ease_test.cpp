// Easing functions at their ends and midpoint, and input outside 0..1.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/ease.h"

namespace ulvo {
namespace {

TEST(EaseTest, EndsAndMidpoint) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    const std::vector<Case> cases{
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::OutBack, 1.0876975f},
        {Ease::OutElastic, 1.015625f},
        {Ease::OutBounce, 0.765625f},
        {Ease::InSine, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
    };
    ASSERT_EQ(cases.size(), 13u);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_EQ(Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(Evaluate(c.ease, -3), 0);
        EXPECT_EQ(Evaluate(c.ease, 3), 1);
        EXPECT_EQ(Evaluate(c.ease, std::nanf("")), 0);
        // Near the end every ease is close to its target, so a tween does not jump on its last frame.
        EXPECT_NEAR(Evaluate(c.ease, 0.999f), 1, 0.02f);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace ulvo
