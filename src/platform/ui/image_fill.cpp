// The visible part of a filled image.
#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ulvo {
namespace {

constexpr float kTurn = 360.0f;

// Where the ray from the centre at angle (degrees, counter-clockwise from +x) leaves the unit box.
Vec2 BoxPoint(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}

}  // namespace

void ImageFill::Linear(FillMethod method, float amount, int origin, Vec2& min, Vec2& max) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    min = {0, 0};
    max = {1, 1};
    if (method == FillMethod::Horizontal) {
        if (origin == 1) min.x = 1 - a;
        else max.x = a;
    } else if (method == FillMethod::Vertical) {
        if (origin == 1) min.y = 1 - a;
        else max.y = a;
    }
}

std::vector<Vec2> ImageFill::Radial(float amount, int origin, bool clockwise) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    std::vector<Vec2> points;
    if (a <= 0) return points;
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = a * kTurn;
    const float dir = clockwise ? -1.0f : 1.0f;
    points.push_back({0.5f, 0.5f});
    points.push_back(BoxPoint(start));
    // Boundary points where the sweep passes a corner (at 45° + k·90°), so edges stay straight.
    float travelled = 0;
    while (true) {
        const float at = start + dir * travelled;
        // Distance to the next corner in the sweep direction.
        const float rel = std::fmod(std::fmod((at - 45.0f) * dir, 90.0f) + 90.0f, 90.0f);
        const float step = rel == 0 ? 90.0f : 90.0f - rel;
        if (travelled + step >= sweep) break;
        travelled += step;
        points.push_back(BoxPoint(start + dir * travelled));
    }
    points.push_back(BoxPoint(start + dir * sweep));
    return points;
}

}  // namespace ulvo
