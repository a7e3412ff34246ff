// Conversions between byte and float colours.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/color.h"

namespace ulvo {
namespace {

// Sends all 256 byte values through float and back without loss, then checks rounding and
// out-of-range input.
TEST(ColorTest, ConversionsRoundTripAndClamp) {
    for (int v = 0; v < 256; ++v) {
        const Color32 c{static_cast<uint8_t>(v), 0, 255, static_cast<uint8_t>(255 - v)};
        EXPECT_EQ(c.ToColor().ToColor32(), c);
    }
    // 0.5 * 255 is 127.5 and rounds up to 128; 1.5 clamps to 255, while -0.2 and NaN become 0.
    EXPECT_EQ((Color{0.5f, 1.5f, -0.2f, NAN}.ToColor32()), (Color32{128, 255, 0, 0}));
    EXPECT_EQ((Color32{255, 0, 51, 255}.ToColor()), (Color{1, 0, 0.2f, 1}));
}

}  // namespace
}  // namespace ulvo
