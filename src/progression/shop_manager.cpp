/*
 * Loads the shop's items, times the advert offers and turns adverts, chest purchases and server
 * answers into rewards. Update counts up to CheckAdsOffer, which may open an offer;
 * GetStuffFromAds later plays the video with the reward for that offer's id. The hero draws,
 * whether bought, answered by the server or made locally, meet in PresentGrants. That method deals
 * with display alone, as the shards themselves go through the Ledger.
 */
#include "progression/shop_manager.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "content/content_loader.h"
#include "persistence/ledger.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/store/resource_store.h"
#include "platform/task/wait_cache.h"
#include "progression/ads_manager.h"
#include "progression/gacha_manager.h"
#include "progression/resource_manager.h"
#include "protocol/reward_rules.h"
#include "ui/gacha_effect.h"
#include "ui/side_pop_up_in_game_top.h"
#include "ui/ui_manager.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ShopManager)

namespace {

// Where the advert's diamond burst starts, in world space.
constexpr Vec3 DIAMOND_REWARD_POSITION{0, 0, 11};

void EndOffer() {
    if (SidePopUp_InGameTop* offers = SidePopUp_InGameTop::OnHud()) offers->EndOffer();
}

// Relies on HeroRarity's values rising with rarity. Normal is the floor, so an empty list would
// also give Normal.
HeroRarity BestRarity(const std::vector<VARNHero>& heroes) {
    HeroRarity best = HeroRarity::Normal;
    for (const VARNHero& hero : heroes)
        if (static_cast<int>(hero.rarity) > static_cast<int>(best)) best = hero.rarity;
    return best;
}

}  // namespace

void ShopManager::DescribeFields(FieldList<ShopManager>& f) {
    f("adsOffer", &ShopManager::adsOffer);
    f("maxOffers", &ShopManager::maxOffers);
}

void ShopManager::Awake() { Store(this); }

Task ShopManager::Init() {
    if (const ResourceStore* store = ResourceStore::Installed()) {
        ContentLoader loader(*store);
        itemShopList = loader.LoadShopItems(SHOP_ITEMS_PATH);
    }
    co_await WaitCache::FixedUpdate();
}

const ShopItem* ShopManager::GetShopItem(int index) const {
    // The negative test has to come before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= GetItemShopCount()) return nullptr;
    return &itemShopList[static_cast<size_t>(index)];
}

void ShopManager::Update() {
    UIManager* ui = UIManager::Instance();
    // Time spent in start-up does not count towards the first offer.
    if (!ui || !ui->OnInit()) return;
    elapsedAdsOffer += Time::deltaTime();
    if (elapsedAdsOffer < adsOffer) return;
    CheckAdsOffer();
}

void ShopManager::CheckAdsOffer() {
    // The timer restarts and a new delay is drawn before the conditions are tested. A check that
    // fails, say with no video ready, therefore waits another 60 to 120 instead of repeating on
    // the next frame.
    elapsedAdsOffer = 0;
    adsOffer = Random::Range(60.0f, 120.0f);
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardedVideoReady() || offerCount >= static_cast<float>(maxOffers)) return;
    ++offerCount;
    // The upper bound is left out, so kinds 1 to 4 are drawn. Kind 4 falls to MakeOffer's default,
    // which ends an offer instead of opening one, and it still counts towards maxOffers.
    MakeOffer(Random::Range(1, 5));
}

void ShopManager::MakeOffer(int kind) {
    SidePopUp_InGameTop* offers = SidePopUp_InGameTop::OnHud();
    if (!offers) return;
    switch (kind) {
        case 1: offers->CallPopUpFreeDiamond(); break;
        case 2: offers->CallPopUpFreeGacha(); break;
        case 3: offers->CallPopUpFreeMoney(); break;
        default: offers->EndOffer(); break;
    }
}

std::string_view ShopManager::ShownOffer() {
    SidePopUp_InGameTop* offers = SidePopUp_InGameTop::OnHud();
    return offers ? offers->ShownReward() : std::string_view{};
}

void ShopManager::GetStuffFromAds(std::string_view id) {
    // The branches below just build the payment; it is handed over with the video and nothing is
    // paid in this method. An unknown id returns before any video is requested.
    std::function<void()> reward;
    if (id == "scaled_money") {
        reward = [] {
            if (GameManager* game = GameManager::Instance()) game->GetScaledMoney();
        };
    } else if (id == reward_rules::ADVERT_DIAMONDS) {
        reward = [] {
            // The burst waits for the ledger's answer because paysItself, which the ledger
            // supplies, is passed on to it.
            Ledger::ClaimAdvertDiamonds([](bool paysItself) {
                if (ResourceManager* registry = ResourceManager::Instance())
                    registry->SpawnDiamondParticle(DIAMOND_REWARD_POSITION, paysItself);
            });
        };
    } else if (id == reward_rules::ADVERT_SHARD) {
        reward = [this] { GetLocalGacha(); };
    } else {
        return;
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedVideo(std::move(reward), EndOffer);
}

void ShopManager::PurchaseChest(const ShopItem& item) { Ledger::BuyChest(item, PresentGrants); }

void ShopManager::OnStoreGachaAnswer(const GachaAnswer& slugs) {
    if (slugs) GetGachaFromResponse(*slugs);
}

void ShopManager::GetGachaFromResponse(const std::vector<std::string>& response) {
    ResourceManager* registry = ResourceManager::Instance();
    if (!registry) return;
    Ledger::Grants grants;
    // One slug is one hero; a list is a ten-hero draw. A slug no definition has grants nothing.
    const size_t wanted = response.size() < 2 ? std::min<size_t>(response.size(), 1) : response.size();
    // Repeated slugs make separate grants of one shard each, and unknown ones drop out: three
    // slugs with one unknown leave two grants.
    for (size_t i = 0; i < wanted; ++i)
        if (const VARNHero* hero = registry->GetRawVARNHero(response[i])) grants.push_back({*hero, 1});
    // Granting comes before showing, since PresentGrants returns early when the menu has no
    // capsule and the shards must not depend on that.
    for (const Ledger::ShardGrant& grant : grants) Ledger::GrantShards(grant.hero, grant.shards);
    PresentGrants(grants);
}

void ShopManager::GetLocalGacha() {
    ResourceManager* registry = ResourceManager::Instance();
    GachaManager* gacha = registry ? registry->gachaManager.Get() : nullptr;
    const std::optional<GachaCapsule> capsule = gacha ? gacha->GetCapsuleFromAdGacha() : std::nullopt;
    if (!capsule) return;
    const int count = registry->GetVARNHeroCount(capsule->rarity);
    if (count < 1) return;
    // The draw covers 1 to count: with 5 heroes of the rarity, Range(1, 6) gives 1 to 5. The
    // capsule decides the rarity, this line the hero within it.
    const int32_t id = Random::Range(1, count + 1);
    const VARNHero* hero = registry->GetRawVARNHero(id, capsule->rarity);
    // The content check keeps each rarity's ids running 1, 2, 3..., so checked content always has
    // the hero; content that skipped the check loses the draw, and says so.
    if (!hero) {
        LLogger::E(fmt::format("No {} hero of id {} to draw; the draw grants nothing", ToString(capsule->rarity), id));
        return;
    }
    Ledger::ClaimReward(std::string(reward_rules::ADVERT), std::string(reward_rules::ADVERT_SHARD), {{*hero, 1}},
                        PresentGrants);
}

void ShopManager::PresentGrants(const Ledger::Grants& grants) {
    GachaEffect* capsule = GachaEffect::InMenu();
    if (!capsule || grants.empty()) return;
    std::vector<VARNHero> heroes;
    for (const Ledger::ShardGrant& grant : grants) heroes.push_back(grant.hero);
    // A one-hero draw bursts in its hero's rarity, a ten-hero draw in the best one.
    capsule->Open(BestRarity(heroes), [heroes] {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        if (heroes.size() == 1) ui->ShowGachaResult(heroes.front());
        else ui->ShowGachaResult(heroes);
    });
}

}  // namespace ulvo
