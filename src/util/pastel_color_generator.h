// Random light colours: a random hue at full saturation and a high lightness.
#pragma once

#include <cstdint>

#include "platform/core/color.h"

namespace ulvo {

class PastelColorGenerator {
public:
    // A colour as three byte channels.
    class RGB {
    public:
        RGB(uint8_t r, uint8_t g, uint8_t b) : r_(r), g_(g), b_(b) {}
        uint8_t R() const { return r_; }
        uint8_t G() const { return g_; }
        uint8_t B() const { return b_; }
        void SetR(uint8_t r) { r_ = r; }
        void SetG(uint8_t g) { g_ = g; }
        void SetB(uint8_t b) { b_ = b; }
        // True when every channel is the same.
        bool Equals(const RGB& other) const { return r_ == other.r_ && g_ == other.g_ && b_ == other.b_; }
        bool operator==(const RGB& other) const { return Equals(other); }

    private:
        uint8_t r_, g_, b_;
    };

    // A colour as hue (degrees), saturation and lightness (both 0..1).
    class HSL {
    public:
        HSL(int h, float s, float l) : h_(h), s_(s), l_(l) {}
        int H() const { return h_; }
        float S() const { return s_; }
        float L() const { return l_; }
        void SetH(int h) { h_ = h; }
        void SetS(float s) { s_ = s; }
        void SetL(float l) { l_ = l; }
        // True when every field is the same.
        bool Equals(const HSL& other) const { return h_ == other.h_ && s_ == other.s_ && l_ == other.l_; }
        bool operator==(const HSL& other) const { return Equals(other); }

    private:
        int h_;
        float s_, l_;
    };

    // A fully opaque pastel: hue 0..359, saturation 1, lightness 0.75..0.90 in steps of 0.01,
    // drawn from the shared random generator (hue first).
    static Color32 Generate();
    // The standard HSL to RGB conversion in single precision; channels are truncated to bytes.
    static RGB HSLToRGB(const HSL& hsl);
    // One channel of the conversion for the hue offset vH (in turns).
    static float HueToRGB(float v1, float v2, float vH);
};

}  // namespace ulvo
