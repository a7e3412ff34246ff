// Placement of the 9:16 picture in windows of other shapes.
#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

TEST(LetterboxTest, FitsTheLargestCentredPortraitPicture) {
    struct Case {
        int w, h;
        PixelRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact: no bars
        {1080, 1920, {0, 0, 1080, 1920}},  // high-DPI drawable
        {1000, 960, {230, 0, 540, 960}},   // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // tall: bars above and below
        {1921, 1080, {657, 0, 607, 1080}}, {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(Letterbox::Fit(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace ulvo
