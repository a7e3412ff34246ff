#include "server/gacha_table.h"

#include <gtest/gtest.h>

#include <map>

namespace ulvo::server {
namespace {

// Each chest draws as many heroes as the shop item says, their rarities following the weights of
// the capsule table it names (the same table the game draws a chest from when it saves locally).
TEST(GachaTable, AChestDrawsItsCountWithTheWeightsOfItsCapsuleTable) {
    const GameContent content = GameContent::Installed();
    const GachaTable table(content);
    ASSERT_GE(content.Chests().size(), 2U);
    std::mt19937_64 random(7);
    for (const ChestEntry& chest : content.Chests()) {
        SCOPED_TRACE(chest.name);
        const std::vector<double> weights = GachaTable::WeightsOf(chest.table);
        const double legendaryShare = weights[2] / (weights[0] + weights[1] + weights[2]);
        std::map<HeroRarity, int> counts;
        int total = 0;
        for (int i = 0; i < 400; ++i) {
            const auto slugs = table.Draw(chest, random);
            ASSERT_EQ(static_cast<int>(slugs.size()), chest.draws);
            for (const std::string& slug : slugs) {
                const HeroEntry* hero = content.FindHero(slug);
                ASSERT_NE(hero, nullptr) << slug;
                ++counts[hero->rarity];
                ++total;
            }
        }
        EXPECT_NEAR(static_cast<double>(counts[HeroRarity::Legendary]) / total, legendaryShare, 0.05);
    }
}

TEST(GachaTable, ATableWithoutWeightsDrawsEveryRarityAlike) {
    CapsuleTable table;
    table.entries = {{{HeroRarity::Rare, ArtifactClass::CLASS_C}, 0}};
    EXPECT_EQ(GachaTable::WeightsOf(table), (std::vector<double>{1, 1, 1}));
}

}  // namespace
}  // namespace ulvo::server
