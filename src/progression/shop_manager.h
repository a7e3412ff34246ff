// The shop's items, the battle screen's advert offers and their rewards, and the gacha draws.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hero_rarity.h"
#include "model/shop_item.h"
#include "model/varn_hero.h"
#include "persistence/ledger.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "platform/task/task.h"

namespace ulvo {

class ShopManager : public Component, public SceneSingleton<ShopManager> {
    ULVO_COMPONENT(ShopManager)
public:
    static constexpr std::string_view SHOP_ITEMS_PATH = "ShopItems";

    // The server's answer to a chest purchase: the drawn heroes' slugs, or nothing when it failed.
    using GachaAnswer = std::optional<std::vector<std::string>>;

    float adsOffer = 10;
    int32_t maxOffers = 6;
    std::vector<ShopItem> itemShopList;
    float elapsedAdsOffer = 0;
    float offerCount = 0;

    static void DescribeFields(FieldList<ShopManager>& fields);

    // Staged: loads every shop item from SHOP_ITEMS_PATH, then waits a fixed step.
    Task Init();
    int GetItemShopCount() const { return static_cast<int>(itemShopList.size()); }
    const ShopItem* GetShopItem(int index) const;

    // Shows the rewarded advert for "scaled_money", "diamond_1" or "shard"; any other id does nothing.
    void GetStuffFromAds(std::string_view id);
    // A chest bought with diamonds when the player has them (Ledger: paid and drawn here, or
    // asked of the server), then shown.
    void PurchaseChest(const ShopItem& item);
    // A server's answer to a purchase, as the developer's command plays it: the draw of its slugs,
    // or nothing when it failed.
    void OnStoreGachaAnswer(const GachaAnswer& slugs);
    // The draw of hero slugs: one hero (fewer than two slugs) or the ten-hero result, granted,
    // then shown in the capsule.
    void GetGachaFromResponse(const std::vector<std::string>& response);
    // The shard advert's reward: a capsule from the advert table, then a hero of its rarity
    // (drawn by the server while it keeps the record), granted, then shown.
    void GetLocalGacha();
    // Opens the capsule in the best rarity of the granted heroes; when it ends, shows them.
    static void PresentGrants(const Ledger::Grants& grants);

    // The offer shown on the battle screen: "shard", "scaled_money", "diamond_1" or "" for none.
    static std::string_view ShownOffer();

protected:
    void Awake() override;
    void Update() override;

private:
    void CheckAdsOffer();
    void MakeOffer(int kind);
};

}  // namespace ulvo
