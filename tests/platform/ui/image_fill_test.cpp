// The visible part of filled images: linear boxes and radial fans.
#include "platform/ui/image_fill.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

TEST(ImageFillTest, LinearFillsFromTheirOrigin) {
    struct Case {
        FillMethod method;
        float amount;
        int origin;
        Vec2 min, max;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, 0, {0, 0}, {0.25f, 1}}, {FillMethod::Horizontal, 0.25f, 1, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0.6f, 0, {0, 0}, {1, 0.6f}},     {FillMethod::Vertical, 0.6f, 1, {0, 0.4f}, {1, 1}},
        {FillMethod::Horizontal, 2.0f, 0, {0, 0}, {1, 1}},   // clamped
        {FillMethod::Horizontal, -1.0f, 0, {0, 0}, {0, 1}},  // nothing shown
    };
    for (const Case& c : cases) {
        Vec2 min, max;
        ImageFill::Linear(c.method, c.amount, c.origin, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-6f);
        EXPECT_NEAR(min.y, c.min.y, 1e-6f);
        EXPECT_NEAR(max.x, c.max.x, 1e-6f);
        EXPECT_NEAR(max.y, c.max.y, 1e-6f);
    }
}

void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << "point " << i;
    }
}

TEST(ImageFillTest, RadialFanFollowsTheBoxEdgesThroughItsCorners) {
    // A quarter clockwise from the top: the top-right quadrant, through the top-right corner.
    ExpectPoints(ImageFill::Radial(0.25f, 2, true), {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}});
    // The same counter-clockwise goes left.
    ExpectPoints(ImageFill::Radial(0.25f, 2, false), {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}});
    // An eighth from the bottom, clockwise, stops at the bottom-left corner.
    ExpectPoints(ImageFill::Radial(0.125f, 0, true), {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}});
    // Full: all four corners, ending where it began.
    ExpectPoints(ImageFill::Radial(1, 1, false), {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}});
    EXPECT_TRUE(ImageFill::Radial(0, 0, true).empty());
}

TEST(ImageFillTest, RadialEdgePointsLieOnTheBox) {
    // A sixth of a turn from the right, counter-clockwise, ends at 60°: on the top edge.
    const auto fan = ImageFill::Radial(1.0f / 6, 1, false);
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_NEAR(fan.back().y, 1, 1e-5f);
    EXPECT_NEAR(fan.back().x, 0.5f + 0.5f / std::tan(60 * 3.14159265f / 180), 1e-5f);
}

}  // namespace
}  // namespace ulvo
