// A card of the shop page: a chest with its thumbnail, its diamond price and a purchase button.
#pragma once

#include <cstdint>

#include "model/shop_item.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class ShopItemCard_Shop : public Component {
    ULVO_COMPONENT(ShopItemCard_Shop)
public:
    Handle<Text> itemName;
    Handle<Text> itemCostText;
    Handle<Text> diamondText;
    Handle<Image> thumbnail;
    Handle<Button> purchaseBtn;
    Handle<GameObject> stamp;      // the best-value stamp
    Handle<GameObject> diamondGO;  // the diamond price part
    int32_t id = 0;
    int32_t cost = 0;

    static void DescribeFields(FieldList<ShopItemCard_Shop>& fields);

    // Staged: shows the item and binds the purchase (ShopManager::PurchaseChest); waits a fixed step.
    Task Init(ShopItem item);
    const ShopItem& item() const { return item_; }

protected:
    // The price button looks usable only while the diamonds cover the chest.
    void Update() override;

private:
    ShopItem item_;
};

}  // namespace ulvo
