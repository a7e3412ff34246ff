// The easing formulas, each over t in 0..1.
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace ulvo {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1 / D) return N * t * t;
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

float OutBack(float t) {
    constexpr float C1 = 1.70158f;
    constexpr float C3 = C1 + 1;
    // u runs from -1 to 0. At u = -1 the sum is 1 - C3 + C1 = 0; at t = 0.5 it is about 1.088,
    // past the target.
    const float u = t - 1;
    return 1 + C3 * u * u * u + C1 * u * u;
}

// The sine starts at -1, so t = 0 gives 0. At t = 1 the formula still yields about 1.0005, so
// Evaluate has to return the ends itself.
float OutElastic(float t) {
    constexpr float C4 = 2 * PI / 3;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * C4) + 1;
}

float Cube(float x) { return x * x * x; }

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact for every ease, so a finished tween lands on its target.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic: return Cube(t);
        case Ease::OutCubic: return 1 - Cube(1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * Cube(t) : 1 - Cube(2 - 2 * t) / 2;
        case Ease::OutBack: return OutBack(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

}  // namespace ulvo
