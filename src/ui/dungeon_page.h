// The dungeons page; names where the dungeon cards are created.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class DungeonPage : public Component {
    ULVO_COMPONENT(DungeonPage)
public:
    Handle<GameObject> contentTransform;

    static void DescribeFields(FieldList<DungeonPage>& fields);
};

}  // namespace ulvo
