// The visible part of a filled image, in rectangle-relative coordinates (0..1 from bottom-left).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/vector_math.h"

namespace ulvo {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
inline constexpr EnumNames<FillMethod, 4> kFillMethodNames({"None", "Horizontal", "Vertical", "Radial360"});
constexpr const auto& EnumNamesOf(FillMethod) { return kFillMethodNames; }

// Origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
class ImageFill {
public:
    // The filled box of a linear fill: min and max corners.
    static void Linear(FillMethod method, float amount, int origin, Vec2& min, Vec2& max);
    // A polygon fan for a radial fill: the centre first, then the boundary points in sweep order
    // (corners included). Empty when nothing is filled.
    static std::vector<Vec2> Radial(float amount, int origin, bool clockwise);
};

}  // namespace ulvo
