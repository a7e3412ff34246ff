// Tests of the shop manager: the advert offer timer, the rewards, chest purchases and the draws
// of the server's answers.
#include "progression/shop_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "numbers/game_formulas.h"
#include "platform/core/state_dump.h"
#include "progression/shop_fixture.h"

namespace ulvo::testing {
namespace {

// Follows rewards from their source to what the player owns: an offer or chest leads to an advert
// or a payment, then to a capsule or flying coins, and at last to the save data and barrack cards.
// Most tests take a snapshot of money or shards, act, let enough game time pass and compare the
// difference, because draws are random. Derived fixtures change the advert settings to cover an
// unrewarded advert and a missing one. A capsule must be opened before its result list can be
// checked.
class ShopManagerTest : public ShopFixture {
protected:
    // Brings the offer timer to its next check.
    void NextOfferCheck() {
        // Makes the check due on the next frame, rather than playing through an interval of up to
        // 120 s.
        Shop().elapsedAdsOffer = Shop().adsOffer;
        Frame();
    }
    std::string Slug(HeroRarity rarity) { return HeroOf(rarity).slug; }
    // Every hero's shards as the barracks show them, by "id rarity".
    std::map<std::string, int> BarrackShards() {
        // Reads the state dump rather than the cards, and returns a copy, so two calls can be
        // compared before and after a grant.
        std::map<std::string, int> shards;
        const nlohmann::json dump = StateDump::Build();
        for (const nlohmann::json& card : dump["barracks"])
            shards[card["id"].dump() + " " + card["rarity"].get<std::string>()] = card["shards"].get<int>();
        return shards;
    }
    // Must build the same text as BarrackShards does, such as "3 Normal", or the lookup would find
    // no card.
    static std::string Key(const VARNHero& hero) {
        return std::to_string(hero.id) + " " + std::string(ToString(hero.rarity));
    }
};

TEST_F(ShopManagerTest, OffersStopAfterSixAndNeverCoverAnotherOffer) {
    EXPECT_FLOAT_EQ(Shop().adsOffer, 10);  // the first check comes 10 s after start-up
    for (int i = 1; i <= 8; ++i) {
        // Clears the offer on show first, so that the limit of six, and not an occupied button, is
        // what stops the seventh and eighth checks from counting.
        Offers().EndOffer();
        NextOfferCheck();
        // The wait is drawn anew on every pass, including the two after the limit is reached.
        EXPECT_GE(Shop().adsOffer, 60);
        EXPECT_LE(Shop().adsOffer, 120);
        EXPECT_FLOAT_EQ(Shop().offerCount, static_cast<float>(std::min(i, 6))) << i;
    }
    Frame();
    EXPECT_TRUE(Offers().IsPopUpAvailable());

    // The shard offer takes the free place, so the money offer called right after it must leave it
    // standing.
    Offers().CallPopUpFreeGacha();
    Offers().CallPopUpFreeMoney();
    EXPECT_EQ(ShopManager::ShownOffer(), "shard");
}

TEST_F(ShopManagerTest, ScaledMoneyAtStageOneIsWorthOneStageOneMonster) {
    // The reward scales with the stage, so the comparison with a stage-one monster holds only from
    // this start.
    ASSERT_EQ(Game().level, 1);
    const BigInteger before = Money();
    Shop().GetStuffFromAds("scaled_money");
    WatchToTheEnd();
    // Coins arrive one after another. The first change in money shows that payment has begun, and
    // the wait after it lets the rest land before the total is taken.
    ASSERT_TRUE(Until([&] { return Money() != before; }, 10));
    Seconds(8);  // every coin of the cluster has arrived
    const BigInteger scaled = Money() - before;

    const BigInteger beforeKill = Money();
    // Damage equal to the monster's current health kills it, and its gold is then given the same
    // kind of time to arrive.
    Game().DamageEnemy(Current()->health);
    Seconds(9);
    EXPECT_EQ(scaled, Money() - beforeKill);
    EXPECT_GT(scaled.Sign(), 0);
    EXPECT_EQ(GameFormulas::GetEnemyGold(GameFormulas::GetEnemyHealth(1, false)),
              GameFormulas::GetEnemyGold(Current()->maxHealth));
}

TEST_F(ShopManagerTest, TheShardOfferDrawsFromTheAdvertTableAfterTheAdvert) {
    Offers().CallPopUpFreeGacha();
    Offers().popUpFreeGacha->onClick.Invoke();
    EXPECT_TRUE(Offers().IsPopUpAvailable());  // the button hides itself
    WatchToTheEnd();
    ASSERT_EQ(Capsule().State(), "waiting");
    OpenCapsule();
    ASSERT_EQ(Result().lastResult.size(), 1u);
    const GachaResult::Entry& shard = Result().lastResult.front();
    // The draw is random, so the shard is checked against the rarity the capsule showed instead of
    // a fixed hero.
    EXPECT_EQ(shard.rarity, Capsule().currentRarity);
    const VARNHero* hero = Registry().GetRawVARNHero(shard.id, shard.rarity);
    ASSERT_TRUE(hero);
    EXPECT_EQ(shard.shards, 1);
    // The barracks start without shards in a new game, so a single granted shard reads as exactly
    // 1.
    EXPECT_EQ(BarrackShards()[Key(*hero)], 1);
}

TEST_F(ShopManagerTest, ADiamondOfferBurstsDiamondsThatReachTheCounter) {
    SetDiamonds(10);
    Shop().GetStuffFromAds("diamond_1");
    WatchToTheEnd();
    Seconds(2);
    // Only an increase is checked, not an amount. The save data keeps diamonds as text, hence the
    // conversion.
    EXPECT_GT(std::stoi(Game().playerData->diamond), 10);
}

class ShopWithoutRewardTest : public ShopManagerTest {
protected:
    // The fixture's SetUp installs these settings before the game starts, so a different advert
    // needs an override; a line in the test body would come too late.
    AdvertSettings Adverts() const override { return {true, AdvertFailure::NO_REWARD, 2}; }
};

TEST_F(ShopWithoutRewardTest, AnAdvertClosedWithoutTheRewardWithdrawsTheOffersAndGrantsNothing) {
    const BigInteger money = Money();
    Shop().GetStuffFromAds("shard");
    // This offer was never accepted, yet the cancelled advert must withdraw it too and leave the
    // button free.
    Offers().CallPopUpFreeMoney();  // an offer made while the advert plays
    WatchToTheEnd();
    EXPECT_TRUE(Offers().IsPopUpAvailable());
    EXPECT_EQ(Capsule().State(), "closed");
    // As long as the coin wait in the scaled money test, so a payment made by mistake would have
    // arrived by now.
    Seconds(8);
    EXPECT_EQ(Money(), money);
    EXPECT_TRUE(Result().lastResult.empty());
}

class ShopWithoutAdvertsTest : public ShopManagerTest {
protected:
    AdvertSettings Adverts() const override { return {false, AdvertFailure::NONE, 2}; }
};

TEST_F(ShopWithoutAdvertsTest, WithNoAdvertLoadedNoOfferIsMadeButTheTimerRestarts) {
    // Just past the first check at 10 s. The check finds no advert, so the offer count stays at 0,
    // but a new wait of 60 to 120 s is drawn and the elapsed time starts again from zero.
    Seconds(10.5);
    EXPECT_FLOAT_EQ(Shop().offerCount, 0);
    EXPECT_TRUE(Offers().IsPopUpAvailable());
    EXPECT_GE(Shop().adsOffer, 60);
    EXPECT_LE(Shop().adsOffer, 120);
    EXPECT_LT(Shop().elapsedAdsOffer, 1);
    Shop().GetStuffFromAds("shard");
    Settle();
    EXPECT_FALSE(Card());
}

// Local saving on, a chest is paid from the local diamonds and drawn with the content's capsule
// table of the item: three purchases of the 50-diamond chest from 1000 leave exactly 850, each a
// draw of the item's count, granted at once (quitting before the capsule is open keeps them).
TEST_F(ShopManagerTest, AChestIsPaidAndDrawnLocallyOnlyWithEnoughDiamonds) {
    const ShopItem& chest = *Shop().GetShopItem(0);
    ASSERT_EQ(chest.cost, 50);
    // The item count is one past the last valid index, and such an index gives null.
    EXPECT_EQ(Shop().GetShopItem(Shop().GetItemShopCount()), nullptr);
    // 49 diamonds, one short of the price: the refusal must leave the diamonds, the shards and the
    // capsule as they were.
    SetDiamonds(chest.cost - 1);
    std::map<std::string, int> before = BarrackShards();
    Shop().PurchaseChest(chest);
    EXPECT_EQ(Game().playerData->diamond, std::to_string(chest.cost - 1));
    EXPECT_EQ(BarrackShards(), before);
    EXPECT_EQ(Capsule().State(), "closed");

    SetDiamonds(1000);
    for (int purchase = 1; purchase <= 3; ++purchase) {
        SCOPED_TRACE(purchase);
        before = BarrackShards();
        // Emptied so that the size checked after opening belongs to this purchase and not to the
        // one before.
        Result().lastResult.clear();
        Shop().PurchaseChest(chest);
        // Checked before any frame runs, since payment and grant both happen inside the call: 950,
        // 900, then 850.
        EXPECT_EQ(Game().playerData->diamond, std::to_string(1000 - 50 * purchase));
        int granted = 0;
        // Which heroes are drawn is random, so the gains are summed over all cards. Both maps must
        // hold the same keys, as at() throws on a missing one.
        for (const auto& [hero, shards] : BarrackShards()) granted += shards - before.at(hero);
        EXPECT_EQ(granted, chest.draws);
        Frame();
        ASSERT_EQ(Capsule().State(), "waiting");
        OpenCapsule();
        EXPECT_EQ(static_cast<int>(Result().lastResult.size()), chest.draws);
        Result().closeArea->onClick.Invoke();
    }
    EXPECT_EQ(Game().playerData->diamond, "850");
}

TEST_F(ShopManagerTest, TheServersAnswersAreDrawnByTheirSlugs) {
    const std::string rare = Slug(HeroRarity::Rare), legendary = Slug(HeroRarity::Legendary);
    // Nine normal heroes spread over the normal definitions, so no card reaches ten shards.
    std::vector<std::string> ten;
    // Steps through the definitions and wraps around at the end, so slugs repeat if there are
    // fewer than nine normal heroes. At least one normal hero must exist, or the loop would not
    // end.
    for (int i = 0; ten.size() < 9; i = (i + 1) % Registry().GetVARNHeroCount())
        if (Hero(i).rarity == HeroRarity::Normal) ten.push_back(Hero(i).slug);
    ten.insert(ten.begin() + 4, legendary);
    std::vector<std::string> tenWithUnknown = ten;
    // Replaces a normal slug, so nine known heroes remain and the legendary one is still among
    // them.
    tenWithUnknown[0] = "no-such-hero";
    const struct {
        const char* name;
        // An empty optional stands for a failed request and an empty list for an answer without
        // heroes; neither opens the capsule.
        ShopManager::GachaAnswer answer;
        bool opens;
        // One legendary among normal heroes decides the burst for the whole draw. Cases that don't
        // open leave the loop before this value is read.
        HeroRarity burst;
        size_t heroes;
    } cases[] = {
        {"one slug", std::vector<std::string>{rare}, true, HeroRarity::Rare, 1},
        {"ten slugs, one legendary", ten, true, HeroRarity::Legendary, 10},
        {"ten slugs, one unknown", tenWithUnknown, true, HeroRarity::Legendary, 9},
        {"an unknown slug", std::vector<std::string>{"no-such-hero"}, false, HeroRarity::Normal, 0},
        {"no slugs", std::vector<std::string>{}, false, HeroRarity::Normal, 0},
        {"a failed request", std::nullopt, false, HeroRarity::Normal, 0},
    };
    for (const auto& c : cases) {
        Result().lastResult.clear();
        const std::map<std::string, int> before = BarrackShards();
        // Hands the answer over directly, so no request to a server is involved.
        Shop().OnStoreGachaAnswer(c.answer);
        Frame();
        ASSERT_EQ(Capsule().State() == "waiting", c.opens) << c.name;
        if (!c.opens) {
            EXPECT_EQ(BarrackShards(), before) << c.name;
            continue;
        }
        // Granted at once: the capsule only shows them.
        int granted = 0;
        for (const auto& [hero, shards] : BarrackShards()) granted += shards - before.at(hero);
        EXPECT_EQ(granted, static_cast<int>(c.heroes)) << c.name;
        EXPECT_EQ(Capsule().currentRarity, c.burst) << c.name;
        OpenCapsule();
        EXPECT_EQ(Result().lastResult.size(), c.heroes) << c.name;
        // The single-hero view is for exactly one result; the nine left from the list with an
        // unknown slug don't use it.
        EXPECT_EQ(Result().singleResult->gameObject()->activeSelf(), c.heroes == 1) << c.name;
        Result().closeArea->onClick.Invoke();
    }
}

}  // namespace
}  // namespace ulvo::testing
