// A row of tabs: selecting one shows its page, hides the others and refreshes the upgrade prices.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class TabButton;

class TabGroup : public Component {
    ULVO_COMPONENT(TabGroup)
public:
    std::optional<std::vector<Handle<TabButton>>> tabButtons;  // created on the first subscription
    std::string tabIdle;                                       // pictures named by the layout
    std::string tabActive;
    Handle<TabButton> selectedTab;
    std::vector<Handle<GameObject>> objectsToSwap;  // the page of each tab, in tab order

    static void DescribeFields(FieldList<TabGroup>& fields);

    void Subscribe(TabButton* button);
    // Deselects the current tab, selects button, shows page i for the button's sibling index i and
    // hides the others, then refreshes the prices for the selected buy amount.
    void OnTabSelected(TabButton* button);
    // Walks the tabs; nothing visible changes.
    void ResetTabs();
};

}  // namespace ulvo
