/*
 * Checks each installed chest for its number of draws, its legendary odds and whether real draws
 * follow those odds. The chests are visited from cheapest to dearest, so each share only has to
 * beat the one before.
 */
#include "server/gacha_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace ulvo::server {
namespace {

TEST(GachaTable, TheCheapestChestNamesOneHeroAndDearerOnesTenWithRarerOdds) {
    const GameContent content = GameContent::Installed();
    const GachaTable table(content);
    ASSERT_GE(content.Chests().size(), 2U);
    std::vector<ChestEntry> chests = content.Chests();
    std::sort(chests.begin(), chests.end(), [](const auto& a, const auto& b) { return a.cost < b.cost; });

    // A fixed seed repeats the same draws on each run, so the tolerance below does not fail by
    // chance.
    std::mt19937_64 random(7);
    // Below any possible share, so the first chest passes even with no legendary odds.
    double previousLegendary = -1;
    for (const ChestEntry& chest : chests) {
        SCOPED_TRACE(chest.name);
        // Comparing addresses works because the loop takes references into the sorted vector.
        EXPECT_EQ(table.DrawsOf(chest), &chest == &chests.front() ? 1 : 10);
        const std::vector<double> weights = table.WeightsOf(chest);
        const double legendaryShare = weights[2] / (weights[0] + weights[1] + weights[2]);
        EXPECT_GT(legendaryShare, previousLegendary);
        previousLegendary = legendaryShare;

        // Drawn rarities follow the weights.
        std::map<HeroRarity, int> counts;
        int total = 0;
        for (int i = 0; i < 400; ++i) {
            const auto slugs = table.Draw(chest, random);
            ASSERT_EQ(static_cast<int>(slugs.size()), table.DrawsOf(chest));
            for (const std::string& slug : slugs) {
                const HeroEntry* hero = content.FindHero(slug);
                ASSERT_NE(hero, nullptr) << slug;
                ++counts[hero->rarity];
                ++total;
            }
        }
        // The share is taken over heroes, not openings: 400 for the cheapest chest and 4000 for
        // the others.
        EXPECT_NEAR(static_cast<double>(counts[HeroRarity::Legendary]) / total, legendaryShare, 0.05);
    }
}

}  // namespace
}  // namespace ulvo::server
