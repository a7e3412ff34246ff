// Overrides the sizes a layout group or a size fitter sees for one node.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// Negative values leave the size to the node's content.
class LayoutElement : public Component {
    ULVO_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;  // the parent's layout group leaves this node alone
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;

    static void DescribeFields(FieldList<LayoutElement>& f);
};

}  // namespace ulvo
