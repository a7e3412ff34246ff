// The summoned-hero roster in the running game: shard grants and unlocking, hero cards that
// summon and level heroes, restoring, and the prestige reset.
#include <gtest/gtest.h>

#include <limits>

#include "battle/hero_actor.h"
#include "battle/menu_fixture.h"
#include "battle/upgrade_price.h"
#include "progression/resource_manager.h"
#include "ui/barrack_card_hero.h"
#include "ui/hero_page.h"
#include "ui/unlocked_card_hero.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// Runs the started game and drives heroes through the registry and their cards, then compares the
// hero object, its barrack card and its unlocked card. Shards gather on the barrack card until ten
// of them turn into a hero at level 0, which stays inactive until a free first purchase on the
// unlocked card summons it. Later purchases are priced by the shared multiplier or max-buy
// setting, so a test that writes a level or a setting directly must also have the card refresh its
// price. The last argument of AddActiveVARNHeroes separates a grant (false) from restoring saved
// state (true).
class HeroRosterTest : public testing::MenuFixture {
protected:
    // The base set-up comes first because Menu() needs the started game. The closing frame lets
    // the newly shown page update before a test presses a card.
    void SetUp() override {
        MenuFixture::SetUp();
        // The cards are pressed as a player would: on the heroes page, owned heroes shown.
        HeroPage& page = *Menu().heroPage.Get();
        page.gameObject()->SetActive(true);
        page.ShowHeroes();
        Frame();
    }
    UIManager& Ui() { return *UIManager::Instance(); }
    // Dereferences the lookup, so id and rarity must name a hero that has a barrack card.
    BarrackCard_Hero& Barrack(int32_t id, HeroRarity r) { return *Ui().GetBarrackHeroCard(id, r); }
    // Null until the hero is unlocked or restored, which the tests use to tell owned from locked.
    HeroActor* Owned(int32_t id, HeroRarity r) { return Registry().GetVARNHero(id, r); }
    // A hero unlocked and its card set up.
    UnlockedCard_Hero& Unlock(int32_t id, HeroRarity r) {
        // Ten shards are the price of unlocking, so a card that held none ends with 0 left over
        // and the hero at level 0. The short wait lets the new card finish its set-up before it is
        // looked up and dereferenced.
        Registry().AddActiveVARNHeroes(id, r, 0, 10, false);
        Seconds(0.1);
        return *Ui().GetVARNHeroCard(id, r);
    }
    static std::string Shown(const Handle<Text>& label) { return label.Get()->text; }
};

TEST_F(HeroRosterTest, ShardsCountTowardUnlockingAndTheTenthUnlocks) {
    struct Case {
        int32_t id;
        int32_t held, granted;
        bool unlocked;
        int32_t left;  // on the hero when unlocked, else on the card
    };
    // Held and granted shards add up, and ten are spent on unlocking: 8 + 5 = 13 unlocks with 3
    // left, while 0 + 9 stays locked with 9. A grant of 0 counts as one shard, so hero 3 ends with
    // 1.
    const Case cases[] = {
        {1, 9, 1, true, 0}, {2, 8, 5, true, 3}, {3, 0, 0, false, 1}, {4, 0, 10, true, 0}, {5, 0, 9, false, 9},
    };
    // The cases share one running game, so each uses its own hero id to keep earlier grants out of
    // its count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The held count is put on the card itself, because that is where a grant finds the shards
        // of a hero not yet owned.
        Barrack(c.id, HeroRarity::Normal).ChangeShardText(c.held);
        Registry().AddActiveVARNHeroes(c.id, HeroRarity::Normal, 0, c.granted, false);
        HeroActor* hero = Owned(c.id, HeroRarity::Normal);
        ASSERT_EQ(hero != nullptr, c.unlocked);
        BarrackCard_Hero& card = Barrack(c.id, HeroRarity::Normal);
        EXPECT_EQ(card.shards, c.left);
        EXPECT_EQ(card.IsUnlocked(), c.unlocked);
        if (!hero) continue;
        EXPECT_EQ(hero->shards, c.left);
        EXPECT_EQ(hero->level, 0);
        EXPECT_FALSE(hero->gameObject()->activeSelf()) << "an unlocked hero waits for its first purchase";
        EXPECT_GT(hero->gameObject()->transform.localScale().x, 0) << "left of the monster, it faces it";
        EXPECT_EQ(card.GetStar(), 1);
        // Once the hero is owned, its label counts toward 30 instead of the ten that unlocking
        // took, so hero 2 reads "3/30".
        EXPECT_EQ(Shown(card.heroShard), std::to_string(c.left) + "/30");
    }
}

// Unlocking leaves 0 shards. The grant of 12 then adds in full, although it would be enough to
// unlock again, and the grant of 0 counts as one, giving 13 on both the hero and its barrack card.
TEST_F(HeroRosterTest, ShardsOfAnOwnedHeroGoToItAndNeverMakeASecondCopy) {
    Unlock(1, HeroRarity::Rare);
    Registry().AddActiveVARNHeroes(1, HeroRarity::Rare, 0, 12, false);
    Registry().AddActiveVARNHeroes(1, HeroRarity::Rare, 0, 0, false);
    EXPECT_EQ(Registry().activeVarnHeroList.size(), 1u);
    EXPECT_EQ(Owned(1, HeroRarity::Rare)->shards, 13);
    EXPECT_EQ(Barrack(1, HeroRarity::Rare).shards, 13);
    // Huge grants saturate instead of wrapping around.
    const int32_t most = std::numeric_limits<int32_t>::max();
    // The hero already holds 13, so even the first of these grants would pass the int32_t limit.
    // The second adds to a count that is already at the limit.
    Registry().AddActiveVARNHeroes(1, HeroRarity::Rare, 0, most, false);
    Registry().AddActiveVARNHeroes(1, HeroRarity::Rare, 0, most, false);
    EXPECT_EQ(Owned(1, HeroRarity::Rare)->shards, most);
}

TEST_F(HeroRosterTest, GrantsNoDefinitionNamesOrNegativeCountsAreIgnored) {
    // The log check below needs debug logging on. The flag is static and outlives the test, so it
    // is switched off again at the end; the checks in between are EXPECTs, which don't leave the
    // test early.
    LLogger::debugActive = true;
    Registry().AddActiveVARNHeroes(99, HeroRarity::Normal, 0, 10, false);
    Registry().AddActiveVARNHeroes(1, static_cast<HeroRarity>(7), 0, 10, false);
    Registry().AddActiveVARNHeroes(1, HeroRarity::Normal, 0, -20, false);
    EXPECT_TRUE(Registry().activeVarnHeroList.empty());
    EXPECT_EQ(Barrack(1, HeroRarity::Normal).shards, 0);
    EXPECT_NE(Log().find("No hero 99 Normal to grant shards to"), std::string::npos) << Log();
    LLogger::debugActive = false;
}

TEST_F(HeroRosterTest, TheFreeFirstLevelSummonsANormalHeroAtOnceAndALegendaryAfterTwoSeconds) {
    // With no gold at all, the purchase can go through only if the first level really is free.
    SetMoney(BigInteger(0));
    for (HeroRarity rarity : {HeroRarity::Normal, HeroRarity::Legendary}) {
        SCOPED_TRACE(ToString(rarity));
        // The same id in another rarity is a separate hero with its own card, so the second pass
        // starts again from an unsummoned one.
        UnlockedCard_Hero& card = Unlock(2, rarity);
        // Not summoned yet: the card says so, and that the summons is free.
        EXPECT_EQ(card.upgradeCost, BigInteger(0));
        EXPECT_EQ(Shown(card.heroUpgradeCost), "FREE");
        EXPECT_EQ(Shown(card.heroLevel), "New hero");
        Click(card.upgradeBtn.Get());
        HeroActor& hero = *Owned(2, rarity);
        EXPECT_EQ(hero.level, 1);
        EXPECT_EQ(Shown(card.heroLevel), "Lv 1");
        if (rarity == HeroRarity::Legendary) {
            EXPECT_TRUE(Menu().legendarySummon->activeSelf()) << "the summon effect plays";
            // The two waits bracket the delay: at 1.9 s the hero must still be hidden, and 0.2 s
            // later the effect must be over and the hero active.
            Seconds(1.9);
            EXPECT_FALSE(hero.gameObject()->activeSelf());
            Seconds(0.2);
            EXPECT_FALSE(Menu().legendarySummon->activeSelf());
        }
        EXPECT_TRUE(hero.gameObject()->activeSelf());
    }
}

TEST_F(HeroRosterTest, MaxBuyTakesTheLevelsTheGoldPaysFor) {
    // Costs of 60 at level 1 and 70 at level 2.
    Generator& gen = const_cast<Generator&>(Gen("Vorel"));
    // The second price is 60 × 7/6 = 70. With 100 gold one level is affordable but two, at 130,
    // are not, so max buy must settle on a single level.
    gen.initialCost = "60";
    gen.coefficient = 7.0f / 6.0f;
    UnlockedCard_Hero& card = Unlock(1, HeroRarity::Normal);
    Owned(1, HeroRarity::Normal)->level = 1;
    SetMoney(BigInteger(100));
    GameFormulas::onMaxBuy = true;
    // The level, the gold and the max-buy flag were all written directly, so the card is told to
    // work out its price again.
    card.ChangeHeroUpgradeCost(Money());
    EXPECT_EQ(card.upgradeCost, BigInteger(60));
    EXPECT_EQ(card.buyMultiplier, 1);
    Click(card.upgradeBtn.Get());
    EXPECT_EQ(Owned(1, HeroRarity::Normal)->level, 2);
    EXPECT_EQ(Money(), BigInteger(40));
    EXPECT_FALSE(card.upgradeBtn->interactable) << "70 is more than the 40 left";
}

TEST_F(HeroRosterTest, TenLevelsAtOnceCostTheSumOfTheirPrices) {
    UnlockedCard_Hero& card = Unlock(3, HeroRarity::Normal);
    HeroActor& hero = *Owned(3, HeroRarity::Normal);
    hero.level = 5;
    BigInteger sum = 0;
    // Adds the single-level prices for levels 5 to 14, the ten steps that lead from 5 to 15.
    // Having exactly this sum makes any difference in the card's total show up, as a refused
    // purchase or as gold left over.
    for (int32_t level = 5; level < 15; ++level) sum += GameFormulas::GetVARNHeroUpgradeCost(level, Gen("Kessa"), 1);
    SetMoney(sum);
    GameFormulas::buyMultiplier = 10;
    // Writing the static multiplier doesn't reprice the cards; this call passes the change on to
    // them.
    Ui().OnMultiplierUpdate();
    EXPECT_EQ(card.upgradeCost, sum);
    Click(card.upgradeBtn.Get());
    EXPECT_EQ(hero.level, 15);
    EXPECT_EQ(Money(), BigInteger(0));
    EXPECT_EQ(Shown(card.heroLevel), "Lv 15");
}

TEST_F(HeroRosterTest, AHiddenCardShowsThePriceOfTheCurrentAmountWhenShownAgain) {
    UnlockedCard_Hero& card = Unlock(4, HeroRarity::Normal);
    Owned(4, HeroRarity::Normal)->level = 3;
    // The page is hidden while the multiplier changes and no further update is sent after it is
    // shown, so the card has to refresh itself on becoming active. The expected price covers ten
    // levels starting from level 3.
    Menu().heroPage->gameObject()->SetActive(false);
    GameFormulas::buyMultiplier = 10;
    Ui().OnMultiplierUpdate();
    Menu().heroPage->gameObject()->SetActive(true);
    EXPECT_EQ(card.upgradeCost, UpgradePrice::HeroSum(3, Gen("Dorran"), 10));
}

TEST_F(HeroRosterTest, PrestigeSendsSummonedHeroesToLevelOneAndLeavesTheOthersAtZero) {
    Unlock(1, HeroRarity::Normal);
    Unlock(2, HeroRarity::Normal);
    HeroActor& summoned = *Owned(1, HeroRarity::Normal);
    // Level and active state are set by hand to stand for a summoned hero, while hero 2 stays as
    // unlocking left it, at level 0 and inactive.
    summoned.level = 40;
    summoned.gameObject()->SetActive(true);
    Registry().ResetHero();
    EXPECT_EQ(summoned.level, 1);
    EXPECT_TRUE(summoned.gameObject()->activeSelf());
    EXPECT_EQ(Shown(Ui().GetVARNHeroCard(1, HeroRarity::Normal)->heroLevel), "Lv 1");
    EXPECT_EQ(Owned(2, HeroRarity::Normal)->level, 0);
    EXPECT_FALSE(Owned(2, HeroRarity::Normal)->gameObject()->activeSelf());
}

TEST_F(HeroRosterTest, RestoringReadsBadLevelsSafely) {
    struct Case {
        int32_t id, level;
        bool owned, active;
        int32_t readAs;
    };
    // A level above zero brings the hero back active, and 0 brings it back owned but still waiting
    // for its summon. A negative level is read as 0, whereas one past MAX_LEVEL drops the whole
    // entry, so hero 4 isn't owned.
    const Case cases[] = {{1, 12, true, true, 12},
                          {2, 0, true, false, 0},
                          {3, -5, true, false, 0},
                          {4, HeroActor::MAX_LEVEL + 1, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Registry().AddActiveVARNHeroes(c.id, HeroRarity::Normal, c.level, 7, true);
        HeroActor* hero = Owned(c.id, HeroRarity::Normal);
        ASSERT_EQ(hero != nullptr, c.owned);
        if (!hero) continue;
        EXPECT_EQ(hero->level, c.readAs);
        EXPECT_EQ(hero->shards, 7);
        EXPECT_EQ(hero->gameObject()->activeSelf(), c.active);
    }
    // The same hero restored again is updated, not doubled.
    Registry().AddActiveVARNHeroes(1, HeroRarity::Normal, 20, 0, true);
    EXPECT_EQ(Owned(1, HeroRarity::Normal)->level, 20);
    // Heroes 1, 2 and 3 remain: the rejected hero 4 was not added, and restoring hero 1 again
    // reused its entry.
    EXPECT_EQ(Registry().activeVarnHeroList.size(), 3u);
}

}  // namespace
}  // namespace ulvo
