// Nine alignment positions.
#include "platform/ui/text_anchor.h"

#include <array>

namespace ulvo {

bool ParseEnumName(std::string_view name, TextAnchor& out) {
    static constexpr std::array<std::string_view, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

float HorizontalFactor(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace ulvo
