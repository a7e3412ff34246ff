/*
 * Looks up the Image on its own node once, in Awake, and keeps it in img.
 */
#include "ui/expandable_menu_item.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ExpandableMenuItem)

void ExpandableMenuItem::Awake() { img = gameObject()->GetComponent<Image>(); }

}  // namespace ulvo
