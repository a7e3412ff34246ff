// The page of the owned heroes and the barracks; names where their cards are created.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class HeroPage : public Component {
    ULVO_COMPONENT(HeroPage)
public:
    Handle<GameObject> heroListParent;
    Handle<GameObject> barrackListParent;

    static void DescribeFields(FieldList<HeroPage>& fields);
};

}  // namespace ulvo
