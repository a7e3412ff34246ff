// Sizes a node to its content: the preferred (or minimum) size of its layout group or text.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/enum_names.h"

namespace ulvo {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
inline constexpr EnumNames<FitMode, 3> kFitModeNames({"Unconstrained", "MinSize", "PreferredSize"});
constexpr const auto& EnumNamesOf(FitMode) { return kFitModeNames; }

class ContentSizeFitter : public Component {
    ULVO_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void DescribeFields(FieldList<ContentSizeFitter>& f);
};

}  // namespace ulvo
