// HSL to RGB in single precision, and the range of the generated pastels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/random.h"
#include "util/pastel_color_generator.h"

namespace ulvo {
namespace {

using PCG = PastelColorGenerator;

TEST(PastelColorGeneratorTest, HslToRgbReferenceColours) {
    struct Case {
        int h;
        float s, l;
        int r, g, b;
    };
    const std::vector<Case> cases{
        {0, 1, 0.75f, 255, 127, 127},  {240, 1, 0.75f, 127, 127, 255},
        {120, 1, 0.9f, 203, 255, 203},  // 2 x 0.9f - 1 is 0.79999995: truncation gives 203, not 204
        {0, 0, 0.5f, 127, 127, 127},   {60, 1, 0.5f, 255, 255, 0},
        {0, 0, 1, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        const PCG::RGB rgb = PCG::HSLToRGB(PCG::HSL(c.h, c.s, c.l));
        EXPECT_TRUE(
            rgb.Equals(PCG::RGB(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b))))
            << int(rgb.R()) << "," << int(rgb.G()) << "," << int(rgb.B());
    }
}

TEST(PastelColorGeneratorTest, OutOfRangeLightnessStaysDefined) {
    EXPECT_EQ(PCG::HSLToRGB(PCG::HSL(0, 0, 2.0f)), PCG::RGB(255, 255, 255));
    EXPECT_EQ(PCG::HSLToRGB(PCG::HSL(0, 0, -1.0f)), PCG::RGB(0, 0, 0));
}

TEST(PastelColorGeneratorTest, EqualsComparesEveryField) {
    PCG::HSL hsl(10, 0.5f, 0.25f);
    EXPECT_TRUE(hsl.Equals(PCG::HSL(10, 0.5f, 0.25f)));
    hsl.SetL(0.3f);
    EXPECT_FALSE(hsl.Equals(PCG::HSL(10, 0.5f, 0.25f)));
    PCG::RGB rgb(1, 2, 3);
    rgb.SetB(4);
    EXPECT_FALSE(rgb.Equals(PCG::RGB(1, 2, 3)));
    EXPECT_EQ(rgb.B(), 4);
}

TEST(PastelColorGeneratorTest, GeneratedColoursArePastelAndRepeatable) {
    Random::InitState(42);
    std::vector<Color32> first;
    for (int i = 0; i < 500; ++i) {
        const Color32 c = PCG::Generate();
        first.push_back(c);
        const auto [lo, hi] = std::minmax({c.r, c.g, c.b});
        EXPECT_EQ(c.a, 255);
        // Full saturation at lightness 0.75..0.90: the brightest channel is full (254 where single
        // precision lands a hue just off the plateau), the darkest 255 x (2L - 1), at most 203.
        EXPECT_GE(hi, 254);
        EXPECT_GE(lo, 127);
        EXPECT_LE(lo, 203);
    }
    Random::InitState(42);
    for (const Color32& c : first) EXPECT_EQ(PCG::Generate(), c);
}

}  // namespace
}  // namespace ulvo
