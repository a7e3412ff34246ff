/*
 * Shows one shop item and lets the player buy it with diamonds. Init stores the item, fills the
 * card's parts and hooks up the button; Update then keeps comparing the player's diamonds with the
 * price to enable or disable it. An accepted press hands the stored item to ShopManager, and a
 * press on the disabled button brings up the refusal notice.
 */
#include "ui/shop_item_card_shop.h"

#include <string>

#include "battle/game_manager.h"
#include "platform/core/game_object.h"
#include "progression/shop_manager.h"
#include "ui/button_courser.h"
#include "ui/helpers.h"
#include "ui/refusal_notice.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ShopItemCard_Shop)

void ShopItemCard_Shop::DescribeFields(FieldList<ShopItemCard_Shop>& f) {
    f("itemName", &ShopItemCard_Shop::itemName);
    f("itemCostText", &ShopItemCard_Shop::itemCostText);
    f("diamondText", &ShopItemCard_Shop::diamondText);
    f("thumbnail", &ShopItemCard_Shop::thumbnail);
    f("purchaseBtn", &ShopItemCard_Shop::purchaseBtn);
    f("stamp", &ShopItemCard_Shop::stamp);
    f("diamondGO", &ShopItemCard_Shop::diamondGO);
}

Task ShopItemCard_Shop::Init(ShopItem item) {
    // The parameter is moved from here, so everything below reads item_.
    item_ = std::move(item);
    id = item_.itemId;
    if (Text* name = itemName.Get()) name->text = item_.itemName;
    if (Image* picture = thumbnail.Get()) picture->sprite = item_.thumbnail;
    if (GameObject* s = stamp.Get()) s->SetActive(item_.bestValue);
    if (GameObject* price = diamondGO.Get()) price->SetActive(true);
    if (Text* diamonds = diamondText.Get()) diamonds->text = std::to_string(item_.cost);
    if (Text* other = itemCostText.Get()) other->gameObject()->SetActive(false);
    cost = item_.cost;
    if (Button* buy = purchaseBtn.Get())
        ButtonCourser::AddFunction(buy, [this] {
            if (ShopManager* shop = ShopManager::Instance()) shop->PurchaseChest(item_);
        });
    // Each call adds another listener, so Init should run once per card.
    RefusalNotice::Attach(purchaseBtn.Get(), "Not enough diamonds");
    co_await Helpers::WaitForFixedUpdate();
}

void ShopItemCard_Shop::Update() {
    const GameManager* game = GameManager::Instance();
    const std::optional<BigInteger> diamonds =
        game && game->playerData ? BigInteger::TryParse(game->playerData->diamond) : std::nullopt;
    // A balance equal to the price is enough: 300 diamonds enable a cost of 300, 299 do not. A
    // missing profile or an amount that does not parse leaves the button disabled.
    if (Button* buy = purchaseBtn.Get()) buy->interactable = diamonds && *diamonds >= BigInteger(cost);
}

}  // namespace ulvo
