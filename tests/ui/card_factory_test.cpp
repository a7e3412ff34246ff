// The cards of the menu pages after start-up: one barracks card per definition in its order, the
// dungeon cards by id, the shop items two to a row; and the hero cards found by id and rarity.
#include "ui/card_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "progression/dungeon_manager.h"
#include "progression/resource_manager.h"
#include "progression/shop_manager.h"
#include "scenario/game_fixture.h"
#include "ui/barrack_card_hero.h"
#include "ui/dungeon_card_dungeon.h"
#include "ui/shop_layout_shop.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// Starts the whole game for each test and reads the card lists that UIManager holds after
// start-up, comparing them with the registry and the dungeon and shop managers. Debug logging is
// switched on once the game has started, because the lookup test counts the lines a miss leaves in
// the log. The flag is static, so TearDown restores it.
class CardFactoryTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        LLogger::debugActive = true;
    }
    void TearDown() override {
        LLogger::debugActive = savedDebug;
        GameFixture::TearDown();
    }

    UIManager& Ui() { return *UIManager::Instance(); }
    // Counts the places where the text occurs anywhere in the log. The search resumes one
    // character after each hit, so it ends when find returns npos.
    size_t Logged(const std::string& line) const {
        const std::string log = Log();
        size_t count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }

    // Initialised when the fixture object is built, before SetUp runs, so it holds the value from
    // before the test.
    bool savedDebug = LLogger::debugActive;
};

TEST_F(CardFactoryTest, StartUpMakesACardPerDefinitionAndFillsEachShopRowBeforeTheNext) {
    const int heroes = Registry().GetVARNHeroCount();
    ASSERT_GT(heroes, 0);
    ASSERT_EQ(Ui().barrackCardList.size(), static_cast<size_t>(heroes));
    for (int i = 0; i < heroes; ++i) {
        const VARNHero& hero = *Registry().GetRawVARNHero(i);
        const BarrackCard_Hero& card = *Ui().barrackCardList[i].Get();
        EXPECT_TRUE(card.Shows(hero.id, hero.rarity)) << i;
        EXPECT_EQ(card.gameObject()->name, hero.heroName) << i;
    }

    const DungeonManager& dungeons = *DungeonManager::Instance();
    ASSERT_EQ(Ui().dungeonCardList.size(), static_cast<size_t>(dungeons.GetDungeonCount()));
    for (size_t j = 0; j < Ui().dungeonCardList.size(); ++j)
        EXPECT_EQ(Ui().dungeonCardList[j]->gameObject()->name, "Dungeon" + std::to_string(j + 1));

    const size_t items = static_cast<size_t>(ShopManager::Instance()->GetItemShopCount());
    ASSERT_GT(items, 2u);
    EXPECT_EQ(Ui().itemShopCardList.size(), items);
    const auto& rows = Ui().shopLayoutCardList;
    // Two items to a row, rounded up: 5 items and 6 items both need 3 rows.
    ASSERT_EQ(rows.size(), (items + 1) / 2);
    // Leaves out the last row, which is full only when the item count is even.
    for (size_t r = 0; r + 1 < rows.size(); ++r) EXPECT_TRUE(rows[r]->IsFilled()) << r;
    EXPECT_EQ(rows.back()->IsFilled(), items % 2 == 0);
    // A full page takes a new row; a free slot is taken before that.
    const size_t before = rows.size();
    const ShopLayout_Shop* last = rows.back().Get();
    // This call may append a row, so the old size and last row are taken first. With 5 items it
    // returns the third row and the list stays at 3; with 6 it adds a fourth and returns that.
    // rows is a reference and sees the growth.
    const ShopLayout_Shop* free = Ui().GetAvailableShopLayout();
    EXPECT_EQ(free == last, items % 2 == 1);
    EXPECT_EQ(rows.size(), before + (items % 2 == 0 ? 1 : 0));
    EXPECT_EQ(free, rows.back().Get());
}

TEST_F(CardFactoryTest, AHeroCardIsFoundByIdAndRarityAndAMissIsLoggedOnlyWhenThereAreCards) {
    ASSERT_TRUE(Ui().varnHeroCardList.empty());
    EXPECT_EQ(Ui().GetVARNHeroCard(1, HeroRarity::Normal), nullptr);
    // With no hero cards at all, a lookup returns null without logging.
    EXPECT_EQ(Logged("Hero card not found!"), 0u);

    Registry().AddActiveVARNHeroes(1, HeroRarity::Normal, 0, 10, false);  // unlocks it
    Frame();
    UnlockedCard_Hero* owned = Ui().GetVARNHeroCard(1, HeroRarity::Normal);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->Shows(1, HeroRarity::Normal));
    // The id alone is not enough: hero 1 has a card, but not in this rarity, so this counts as a
    // miss and is logged.
    EXPECT_EQ(Ui().GetVARNHeroCard(1, HeroRarity::Legendary), nullptr);
    EXPECT_EQ(Logged("Hero card not found!"), 1u);

    EXPECT_NE(Ui().GetBarrackHeroCard(1, HeroRarity::Normal), nullptr);
    EXPECT_EQ(Ui().GetBarrackHeroCard(9999, HeroRarity::Normal), nullptr);
    EXPECT_EQ(Logged("Barrack card not found!"), 1u);
}

}  // namespace
}  // namespace ulvo
