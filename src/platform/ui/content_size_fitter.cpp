// Sizes a node to its content; the layout pass applies it (platform/ui/ui_layout.cpp).
#include "platform/ui/content_size_fitter.h"

namespace ulvo {

bool ParseEnumName(std::string_view name, FitMode& out) {
    if (name == "Unconstrained") out = FitMode::Unconstrained;
    else if (name == "MinSize") out = FitMode::MinSize;
    else if (name == "PreferredSize") out = FitMode::PreferredSize;
    else return false;
    return true;
}

void ContentSizeFitter::DescribeFields(FieldList<ContentSizeFitter>& f) {
    f("horizontalFit", &ContentSizeFitter::horizontalFit);
    f("verticalFit", &ContentSizeFitter::verticalFit);
}

ULVO_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace ulvo
