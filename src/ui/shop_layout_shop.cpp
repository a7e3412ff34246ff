/*
 * Treats a slot as filled when its object has at least one child, so the row stores no count and
 * follows whatever is parented under it.
 */
#include "ui/shop_layout_shop.h"

#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ShopLayout_Shop)

void ShopLayout_Shop::DescribeFields(FieldList<ShopLayout_Shop>& f) {
    f("leftSide", &ShopLayout_Shop::leftSide);
    f("rightSide", &ShopLayout_Shop::rightSide);
}

bool ShopLayout_Shop::Holds(const Handle<GameObject>& slot) {
    const GameObject* s = slot.Get();
    return s && s->childCount() > 0;
}

bool ShopLayout_Shop::IsFilled() const { return Holds(leftSide) && Holds(rightSide); }

// Visibility is worked out only here: a card parented later stays hidden with its slot until the
// next Check.
void ShopLayout_Shop::Check() {
    for (const Handle<GameObject>* slot : {&leftSide, &rightSide})
        if (GameObject* s = slot->Get()) s->SetActive(Holds(*slot));
}

GameObject* ShopLayout_Shop::GetAvailableSpace() const {
    if (!Holds(leftSide)) return leftSide.Get();
    if (!Holds(rightSide)) return rightSide.Get();
    return nullptr;
}

}  // namespace ulvo
