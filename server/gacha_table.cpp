/*
 * Turns a chest's price into a rank among the distinct prices on sale, and that rank into a draw
 * count and rarity weights. The constructor sorts the prices once; Draw then rolls a rarity and a
 * hero for each slot with the caller's generator. The content is held by reference, so it must
 * outlive the table.
 */
#include "server/gacha_table.h"

#include <algorithm>
#include <array>

namespace ulvo::server {
namespace {

// Normal, Rare, Legendary, by the chest's price rank; ranks past the table take its last row.
constexpr std::array<std::array<double, 3>, 4> WEIGHTS_BY_RANK = {{
    {70, 25, 5},
    {65, 28, 7},
    {55, 33, 12},
    {40, 40, 20},
}};
constexpr int MANY_DRAWS = 10;

}  // namespace

GachaTable::GachaTable(const GameContent& content) : content_(content) {
    for (const ChestEntry& chest : content.Chests()) costsAscending_.push_back(chest.cost);
    std::sort(costsAscending_.begin(), costsAscending_.end());
    // Equal prices collapse to one entry, so chests of the same cost share a rank: costs 300, 100,
    // 300 give ranks 1, 0, 1.
    costsAscending_.erase(std::unique(costsAscending_.begin(), costsAscending_.end()), costsAscending_.end());
}

size_t GachaTable::RankOf(const ChestEntry& chest) const {
    return static_cast<size_t>(std::lower_bound(costsAscending_.begin(), costsAscending_.end(), chest.cost) -
                               costsAscending_.begin());
}

int GachaTable::DrawsOf(const ChestEntry& chest) const { return RankOf(chest) == 0 ? 1 : MANY_DRAWS; }

std::vector<double> GachaTable::WeightsOf(const ChestEntry& chest) const {
    const auto& row = WEIGHTS_BY_RANK[std::min(RankOf(chest), WEIGHTS_BY_RANK.size() - 1)];
    return {row.begin(), row.end()};
}

std::vector<std::string> GachaTable::Draw(const ChestEntry& chest, std::mt19937_64& random) const {
    const std::vector<double> weights = WeightsOf(chest);
    // The weights are relative and need not add up to 100. The index drawn, 0 to 2, is cast
    // straight to HeroRarity, so the columns must keep the enum's order.
    std::discrete_distribution<int> rarityDraw(weights.begin(), weights.end());
    std::vector<std::string> slugs;
    const auto& heroes = content_.Heroes();
    // Slots are drawn independently, so one purchase can name the same hero twice.
    for (int i = 0; i < DrawsOf(chest); ++i) {
        const auto rarity = static_cast<HeroRarity>(rarityDraw(random));
        std::vector<const HeroEntry*> pool;
        for (const HeroEntry& hero : heroes) {
            if (hero.rarity == rarity) pool.push_back(&hero);
        }
        // Content without a hero of the drawn rarity draws from every hero instead.
        if (pool.empty()) {
            for (const HeroEntry& hero : heroes) pool.push_back(&hero);
        }
        // Both bounds are inclusive, hence the minus one. It needs a non-empty pool, which content
        // from GameContent::Load provides by refusing to load without heroes.
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        slugs.push_back(pool[pick(random)]->slug);
    }
    return slugs;
}

}  // namespace ulvo::server
