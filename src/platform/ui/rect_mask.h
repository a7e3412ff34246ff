// Clips the drawing and the pointer hits of a node's subtree to the node's rectangle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// The clipping viewport of scroll views. Clipping uses the screen-aligned box around the rectangle.
class RectMask : public Component {
    ULVO_COMPONENT(RectMask)
public:
    static void DescribeFields(FieldList<RectMask>&) {}
};

}  // namespace ulvo
