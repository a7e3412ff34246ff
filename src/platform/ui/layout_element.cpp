// Size overrides for one node.
#include "platform/ui/layout_element.h"

namespace ulvo {

// The strings, not the member names, are the keys, so a member can be renamed freely as long as
// its string stays.
void LayoutElement::DescribeFields(FieldList<LayoutElement>& f) {
    f("ignoreLayout", &LayoutElement::ignoreLayout);
    f("minWidth", &LayoutElement::minWidth);
    f("minHeight", &LayoutElement::minHeight);
    f("preferredWidth", &LayoutElement::preferredWidth);
    f("preferredHeight", &LayoutElement::preferredHeight);
}

ULVO_REGISTER_COMPONENT(LayoutElement)

}  // namespace ulvo
