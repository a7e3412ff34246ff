// A button that opens and closes a group of menu items with an animation.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "ui/expandable_menu_item.h"

namespace ulvo {

class ExpandableMenu : public Component {
    ULVO_COMPONENT(ExpandableMenu)
public:
    // Seconds an opening or closing blocks the next toggle (the animation's length).
    static constexpr float ANIMATION_SECONDS = 5.0f / 12.0f;

    Handle<GameObject> itemParent;  // holds the items; carries the open and close animation
    Vec2 spacing{};
    Handle<Button> mainButton;
    float expandDuration = 0.75f;
    float collapseDuration = 0.3f;
    std::vector<Handle<ExpandableMenuItem>> menuItems;
    bool isExpanded = false;
    bool onAnimation = false;
    Vec3 mainButtonPosition{};
    int itemsCount = 0;

    static void DescribeFields(FieldList<ExpandableMenu>& fields);

    // Opens a closed menu, closes an open one; ignored while an animation plays.
    void ToggleMenu();

protected:
    void Start() override;
};

}  // namespace ulvo
