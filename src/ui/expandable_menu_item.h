// One item of an expandable menu: remembers its own picture.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"

namespace ulvo {

class ExpandableMenuItem : public Component {
    ULVO_COMPONENT(ExpandableMenuItem)
public:
    Handle<Image> img;  // taken from the item's own node when it wakes

    static void DescribeFields(FieldList<ExpandableMenuItem>&) {}

protected:
    void Awake() override;
};

}  // namespace ulvo
