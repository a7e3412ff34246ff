/*
 * Holds one node handle, described as a layout field, and has no behaviour of its own.
 */
#include "ui/dungeon_page.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(DungeonPage)

void DungeonPage::DescribeFields(FieldList<DungeonPage>& f) { f("contentTransform", &DungeonPage::contentTransform); }

}  // namespace ulvo
