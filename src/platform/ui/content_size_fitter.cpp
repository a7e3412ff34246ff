// Sizes a node to its content; the layout pass applies it (platform/ui/ui_layout.cpp).
#include "platform/ui/content_size_fitter.h"

namespace ulvo {

void ContentSizeFitter::DescribeFields(FieldList<ContentSizeFitter>& f) {
    f("horizontalFit", &ContentSizeFitter::horizontalFit);
    f("verticalFit", &ContentSizeFitter::verticalFit);
}

ULVO_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace ulvo
