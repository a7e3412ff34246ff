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
    // Sends the purchase of a chest to the server and calls back with its answer on the frame loop.
    using StoreGachaRequest = std::function<void(int32_t chestId, std::function<void(const GachaAnswer&)> answered)>;

    float adsOffer = 10;
    int32_t maxOffers = 6;
    std::vector<ShopItem> itemShopList;
    float elapsedAdsOffer = 0;
    float offerCount = 0;
    // Set by the server client; while it is empty (no server) a purchase does nothing.
    StoreGachaRequest storeGacha;

    static void DescribeFields(FieldList<ShopManager>& fields);

    // Staged: loads every shop item from SHOP_ITEMS_PATH, then waits a fixed step.
    Task Init();
    int GetItemShopCount() const { return static_cast<int>(itemShopList.size()); }
    const ShopItem* GetShopItem(int index) const;

    // Shows the rewarded advert for "scaled_money", "diamond_1" or "shard"; any other id does nothing.
    void GetStuffFromAds(std::string_view id);
    // A chest bought with diamonds: asked of the server when the player has the diamonds.
    void PurchaseChest(const ShopItem& item);
    // The server's answer to a purchase: the draw of its slugs, or nothing when it failed.
    void OnStoreGachaAnswer(const GachaAnswer& slugs);
    // The draw of the server's hero slugs: one hero (fewer than two slugs) or the ten-hero result.
    void GetGachaFromResponse(const std::vector<std::string>& response);
    // The shard advert's reward: a capsule from the advert table, then a hero of its rarity.
    void GetLocalGacha();

    // The offer shown on the battle screen: "shard", "scaled_money", "diamond_1" or "" for none.
    static std::string_view ShownOffer();

protected:
    void Awake() override;
    void Update() override;

private:
    void CheckAdsOffer();
    void MakeOffer(int kind);
    static int32_t Diamonds();
    // Opens the capsule with the rarity; when it ends, grants one shard of each hero and shows them.
    static void PresentDraw(HeroRarity rarity, std::vector<VARNHero> heroes);
    static void GrantShard(const VARNHero& hero);
};

}  // namespace ulvo
