// Where content sits inside a rectangle: nine positions from upper-left to lower-right.
#pragma once

#include "platform/core/enum_names.h"

namespace ulvo {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline constexpr EnumNames<TextAnchor, 9> kTextAnchorNames({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                                            "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                                            "LowerRight"});
constexpr const auto& EnumNamesOf(TextAnchor) { return kTextAnchorNames; }

// 0 left, 0.5 centre, 1 right.
float HorizontalFactor(TextAnchor a);
// 0 top, 0.5 middle, 1 bottom.
float VerticalFactor(TextAnchor a);

}  // namespace ulvo
