// Sizes a node to its content: the preferred (or minimum) size of its layout group or text.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
bool ParseEnumName(std::string_view name, FitMode& out);

class ContentSizeFitter : public Component {
    ULVO_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void DescribeFields(FieldList<ContentSizeFitter>& f);
};

}  // namespace ulvo
