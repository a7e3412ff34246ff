// Nine alignment positions.
#include "platform/ui/text_anchor.h"

namespace ulvo {

float HorizontalFactor(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }

float VerticalFactor(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
    return static_cast<float>(row) * 0.5f;
}

}  // namespace ulvo
