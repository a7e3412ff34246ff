// One row of the shop page: two slots for item cards.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class ShopLayout_Shop : public Component {
    ULVO_COMPONENT(ShopLayout_Shop)
public:
    Handle<GameObject> leftSide;
    Handle<GameObject> rightSide;

    static void DescribeFields(FieldList<ShopLayout_Shop>& fields);

    // Both slots hold a card.
    bool IsFilled() const;
    // Hides the slots that hold no card.
    void Check();
    // The left slot when it is empty, else the right one when it is empty, else null.
    GameObject* GetAvailableSpace() const;

private:
    static bool Holds(const Handle<GameObject>& slot);
};

}  // namespace ulvo
