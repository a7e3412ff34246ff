/*
 * Builds four JSON sections by reading the live singletons and UI objects, one function per
 * section. Register and Unregister pass the same table of names and functions, so what is added is
 * what is removed. The functions only read state, and each copes with its source objects being
 * absent: fields are left out, a list stays empty, or the section is null.
 */
#include "progression/gacha_dump.h"

#include <nlohmann/json.hpp>

#include "platform/ads/advert_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/state_dump.h"
#include "progression/ads_manager.h"
#include "progression/shop_manager.h"
#include "ui/gacha_effect.h"
#include "ui/gacha_result.h"
#include "ui/shop_item_card_shop.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// The list starts as an explicit array, so no result gives [] and not null. A missing result panel
// also reads as not showing.
nlohmann::json LastResult() {
    UIManager* ui = UIManager::Instance();
    const GachaResult* result = ui ? ui->gachaResult.Get() : nullptr;
    nlohmann::json heroes = nlohmann::json::array();
    if (result)
        for (const GachaResult::Entry& e : result->lastResult)
            heroes.push_back({{"id", e.id}, {"rarity", ToString(e.rarity)}, {"shards", e.shards}});
    return {{"heroes", heroes}, {"showing", result && result->gameObject()->activeInHierarchy()}};
}

nlohmann::json Gacha() {
    nlohmann::json j;
    // This assignment replaces the whole value, so lastResult has to be added after it. Without a
    // capsule j is still null, and the indexing below turns it into an object holding lastResult
    // alone.
    if (const GachaEffect* capsule = GachaEffect::InMenu())
        j = {{"state", capsule->State()}, {"taps", capsule->tap}, {"rarity", ToString(capsule->currentRarity)}};
    j["lastResult"] = LastResult();
    return j;
}

nlohmann::json Shop() {
    UIManager* ui = UIManager::Instance();
    nlohmann::json cards = nlohmann::json::array();
    if (ui)
        for (const Handle<ShopItemCard_Shop>& handle : ui->itemShopCardList)
            if (const ShopItemCard_Shop* card = handle.Get()) {
                // Reached only for handles whose card still exists. The id and cost come from the
                // card, the other values from its item.
                const ShopItem& item = card->item();
                cards.push_back({{"id", card->id},
                                 {"name", item.itemName},
                                 {"cost", card->cost},
                                 {"withDiamond", item.withDiamond},
                                 {"bestValue", item.bestValue}});
            }
    return cards;
}

nlohmann::json Offers() {
    const ShopManager* shop = ShopManager::Instance();
    if (!shop) return nullptr;
    // An empty kind stands for no offer on show: showing is then false and kind is written as
    // null, not as an empty string.
    const std::string_view kind = ShopManager::ShownOffer();
    // The remaining time is the interval less what has elapsed: with adsOffer 300 and
    // elapsedAdsOffer 120, nextOfferIn is 180.
    return {{"count", shop->offerCount},
            {"nextOfferIn", shop->adsOffer - shop->elapsedAdsOffer},
            {"showing", !kind.empty()},
            {"kind", kind.empty() ? nlohmann::json(nullptr) : nlohmann::json(kind)}};
}

nlohmann::json Advert() {
    const AdvertSettings& settings = AdvertSettings::Current();
    nlohmann::json j = {{"enabled", settings.enabled}, {"failure", ToString(settings.failure)}};
    // The settings are reported in either case; the three keys below exist only while there is an
    // AdsManager.
    if (const AdsManager* ads = AdsManager::Instance()) {
        j["rewarded"] = ads->RewardedStatus();
        j["claimRewarded"] = ads->claimRewarded.load();
        j["closeRewarded"] = ads->closeRewarded.load();
    }
    return j;
}

// Kept at namespace scope so that the table outlives both calls that pass it.
constexpr StateDump::NamedSection kSections[] = {
    {"gacha", Gacha}, {"shop", Shop}, {"offers", Offers}, {"advert", Advert}};

}  // namespace

void GachaDump::Register() { StateDump::AddSections(kSections); }

void GachaDump::Unregister() { StateDump::RemoveSections(kSections); }

}  // namespace ulvo
