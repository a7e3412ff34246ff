// The look of a tab: its icon picture for the selected and the other state.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"

namespace ulvo {

class SpriteSwapper_TabButton : public Component {
    ULVO_COMPONENT(SpriteSwapper_TabButton)
public:
    std::string activeTab;  // picture paths
    std::string nonActiveTab;
    Handle<Image> tabImg;

    static void DescribeFields(FieldList<SpriteSwapper_TabButton>& fields);

    // tabImg shows activeTab when active, else nonActiveTab.
    void ChangeSprite(bool active);
};

}  // namespace ulvo
