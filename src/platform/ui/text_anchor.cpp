// Nine alignment positions.
#include "platform/ui/text_anchor.h"

namespace ulvo {

float HorizontalFactor(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace ulvo
