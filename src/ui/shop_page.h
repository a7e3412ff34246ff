// The shop page; names where the shop rows are created.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class ShopPage : public Component {
    ULVO_COMPONENT(ShopPage)
public:
    Handle<GameObject> contentTransform;

    static void DescribeFields(FieldList<ShopPage>& fields);
};

}  // namespace ulvo
