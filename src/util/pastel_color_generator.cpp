// Pastel colours and the HSL to RGB conversion behind them, all in single precision.
#include "util/pastel_color_generator.h"

#include "platform/core/random.h"

namespace ulvo {
namespace {

constexpr float ONE_THIRD = 0.33333334f;
constexpr float TWO_THIRDS = 0.6666667f;

uint8_t ToByte(float channel) {
    // Truncation, not rounding: 203.99998 is 203. Out-of-range values are clamped so that the
    // conversion stays defined.
    const float v = channel > 0 ? (channel < 255 ? channel : 255) : 0;
    return static_cast<uint8_t>(v);
}

}  // namespace

Color32 PastelColorGenerator::Generate() {
    const int h = Random::Range(0, 360);
    const float l = static_cast<float>(Random::Range(0, 16) + 75) * 0.01f;
    const RGB rgb = HSLToRGB(HSL(h, 1.0f, l));
    return {rgb.R(), rgb.G(), rgb.B(), 255};
}

PastelColorGenerator::RGB PastelColorGenerator::HSLToRGB(const HSL& hsl) {
    const float s = hsl.S();
    const float l = hsl.L();
    if (s == 0) {
        const uint8_t grey = ToByte(l * 255.0f);
        return RGB(grey, grey, grey);
    }
    const float v2 = l < 0.5f ? l * (1 + s) : (l + s) - l * s;
    const float v1 = 2 * l - v2;
    const float h = static_cast<float>(hsl.H()) / 360.0f;
    return RGB(ToByte(255.0f * HueToRGB(v1, v2, h + ONE_THIRD)), ToByte(255.0f * HueToRGB(v1, v2, h)),
               ToByte(255.0f * HueToRGB(v1, v2, h - ONE_THIRD)));
}

float PastelColorGenerator::HueToRGB(float v1, float v2, float vH) {
    if (vH < 0) vH += 1;
    if (vH > 1) vH -= 1;
    if (6 * vH < 1) return v1 + (v2 - v1) * 6 * vH;
    if (2 * vH < 1) return v2;
    if (3 * vH < 2) return v1 + (v2 - v1) * (TWO_THIRDS - vH) * 6;
    return v1;
}

}  // namespace ulvo
