// Clips a node's subtree to its rectangle.
#include "platform/ui/rect_mask.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(RectMask)

}  // namespace ulvo
