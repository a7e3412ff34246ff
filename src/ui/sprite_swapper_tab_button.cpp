/*
 * Switches a tab's icon between two stored picture paths. The selected state is not kept, so the
 * caller passes it on each change.
 */
#include "ui/sprite_swapper_tab_button.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SpriteSwapper_TabButton)

void SpriteSwapper_TabButton::DescribeFields(FieldList<SpriteSwapper_TabButton>& f) {
    f("activeTab", &SpriteSwapper_TabButton::activeTab);
    f("nonActiveTab", &SpriteSwapper_TabButton::nonActiveTab);
    f("tabImg", &SpriteSwapper_TabButton::tabImg);
}

void SpriteSwapper_TabButton::ChangeSprite(bool active) {
    if (Image* img = tabImg.Get()) img->sprite = active ? activeTab : nonActiveTab;
}

}  // namespace ulvo
