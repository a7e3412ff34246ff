// Colour values: Color32 with byte channels, Color with float channels in 0..1.
#pragma once

#include <cmath>
#include <cstdint>

namespace ulvo {

struct Color;

// A colour with four byte channels; a = 255 is fully opaque.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Color32&) const = default;
    // The same colour with channels in 0..1 (each byte / 255).
    constexpr Color ToColor() const;
};

// A colour with four float channels, each nominally in 0..1; a = 1 is fully opaque.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Color&) const = default;
    // The nearest byte colour: each channel clamped to 0..1, times 255, rounded.
    Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

private:
    static uint8_t ToByte(float v) {
        // NaN fails both comparisons and lands on 0.
        const float c = v > 0 ? (v < 1 ? v : 1) : 0;
        return static_cast<uint8_t>(std::lround(c * 255.0f));
    }
};

constexpr Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace ulvo
