/*
 * Passes clicks on to the tab group, which calls back Select and Deselect to run this tab's event
 * lists. The button does not change the selection itself, so the group can deselect the previous
 * tab first.
 */
#include "ui/tab_button.h"

#include "ui/tab_group.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(TabButton)

void TabButton::DescribeFields(FieldList<TabButton>& f) {
    f("tabGroup", &TabButton::tabGroup);
    f("background", &TabButton::background);
    f("onTabSelected", &TabButton::onTabSelected);
    f("onTabDeselected", &TabButton::onTabDeselected);
}

void TabButton::Start() {
    TabGroup* group = tabGroup.Get();
    if (!group) return;
    group->Subscribe(this);
    // A tab that was selected before its own Start ran keeps its look.
    if (group->selectedTab.Get() != this) InvokeAll(onTabDeselected);
}

void TabButton::Select() { InvokeAll(onTabSelected); }
void TabButton::Deselect() { InvokeAll(onTabDeselected); }

void TabButton::OnPointerClick(PointerEventData&) {
    if (TabGroup* group = tabGroup.Get()) group->OnTabSelected(this);
}

void TabButton::OnPointerEnter(PointerEventData&) {}

void TabButton::OnPointerExit(PointerEventData&) {
    if (TabGroup* group = tabGroup.Get()) group->ResetTabs();
}

}  // namespace ulvo
