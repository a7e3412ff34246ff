/*
 * Opens and closes a group of items on a button click, with an animation in between. ToggleMenu
 * flips isExpanded at once and sets onAnimation, which a delayed callback clears; clicks until
 * then are ignored. Opening shows the items' node first, while closing hides it only in the
 * callback, once the closing state has had its time.
 */
#include "ui/expandable_menu.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "ui/button_courser.h"
#include "util/chronos.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ExpandableMenu)

void ExpandableMenu::DescribeFields(FieldList<ExpandableMenu>& f) {
    f("itemParent", &ExpandableMenu::itemParent);
    f("spacing", &ExpandableMenu::spacing);
    f("mainButton", &ExpandableMenu::mainButton);
    f("expandDuration", &ExpandableMenu::expandDuration);
    f("collapseDuration", &ExpandableMenu::collapseDuration);
    f("menuItems", &ExpandableMenu::menuItems);
}

void ExpandableMenu::Start() {
    if (Button* button = mainButton.Get()) {
        mainButtonPosition = button->transform().position();
        Handle<ExpandableMenu> self = this;
        ButtonCourser::AddFunction(button, [self] {
            if (ExpandableMenu* menu = self.Get()) menu->ToggleMenu();
        });
    }
    // The items start hidden to match isExpanded, which starts false.
    if (GameObject* items = itemParent.Get()) items->SetActive(false);
}

void ExpandableMenu::ToggleMenu() {
    if (onAnimation) return;
    isExpanded = !isExpanded;
    GameObject* items = itemParent.Get();
    Handle<ExpandableMenu> self = this;
    onAnimation = true;
    if (isExpanded) {
        // Becoming visible plays the opening state.
        if (items) items->SetActive(true);
        Chronos::WaitOnSecond(
            [self] {
                // The menu may be destroyed during the wait, so the callback looks it up again
                // through the handle.
                if (ExpandableMenu* menu = self.Get()) menu->onAnimation = false;
            },
            ANIMATION_SECONDS);
        return;
    }
    // Without an animator or that state the items simply stay visible for the same wait and are
    // then hidden.
    if (items)
        if (Animator* anim = items->GetComponent<Animator>(); anim && anim->HasState("ExpandablesClose1"))
            anim->Play("ExpandablesClose1");
    Chronos::WaitOnSecond(
        [self] {
            ExpandableMenu* menu = self.Get();
            if (!menu) return;
            // The node is fetched anew, since the pointer taken before the wait may no longer be
            // valid.
            if (GameObject* node = menu->itemParent.Get()) node->SetActive(false);
            menu->onAnimation = false;
        },
        ANIMATION_SECONDS);
}

}  // namespace ulvo
