/*
 * Turns a capsule table into hero slugs in two steps: the weights summed per rarity decide the
 * rarity, then one hero of that rarity is picked evenly. The chest overload passes its table and
 * count to the general one, and the any-hero draw skips the rarity step. The caller owns the
 * random engine, which each draw advances.
 */
#include "server/gacha_table.h"

#include <algorithm>

namespace ulvo::server {
namespace {

constexpr size_t RARITIES = 3;

}  // namespace

GachaTable::GachaTable(const GameContent& content) : content_(content) {}

// Entries of one rarity add up: weights 5 and 1 in the first and 2 in the third give {6, 0, 2}, so
// odds of 75%, 0% and 25%. Weights of zero or less and rarities out of range are left out, since
// std::discrete_distribution takes no negative weight.
std::vector<double> GachaTable::WeightsOf(const CapsuleTable& table) {
    std::vector<double> weights(RARITIES, 0.0);
    for (const CapsuleTableEntry& entry : table.entries) {
        const auto rarity = static_cast<size_t>(entry.capsule.rarity);
        if (rarity < RARITIES && entry.weighting > 0) weights[rarity] += entry.weighting;
    }
    // A table without weights draws every rarity alike, as the game's tables do.
    if (std::all_of(weights.begin(), weights.end(), [](double w) { return w == 0; })) weights.assign(RARITIES, 1.0);
    return weights;
}

std::vector<std::string> GachaTable::Draw(const ChestEntry& chest, std::mt19937_64& random) const {
    return Draw(chest.table, chest.draws, random);
}

std::vector<std::string> GachaTable::Draw(const CapsuleTable& table, int count, std::mt19937_64& random) const {
    const std::vector<double> weights = WeightsOf(table);
    std::discrete_distribution<int> rarityDraw(weights.begin(), weights.end());
    std::vector<std::string> slugs;
    const auto& heroes = content_.Heroes();
    for (int i = 0; i < count; ++i) {
        const auto rarity = static_cast<HeroRarity>(rarityDraw(random));
        std::vector<const HeroEntry*> pool;
        for (const HeroEntry& hero : heroes) {
            if (hero.rarity == rarity) pool.push_back(&hero);
        }
        // Content without a hero of the drawn rarity draws from every hero instead.
        if (pool.empty()) {
            for (const HeroEntry& hero : heroes) pool.push_back(&hero);
        }
        // The bounds are inclusive. The pool must not be empty, or size() - 1 would wrap;
        // GameContent::Load refuses content without heroes.
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        slugs.push_back(pool[pick(random)]->slug);
    }
    return slugs;
}

std::vector<std::string> GachaTable::DrawAnyHero(int count, std::mt19937_64& random) const {
    const auto& heroes = content_.Heroes();
    std::uniform_int_distribution<size_t> pick(0, heroes.size() - 1);
    std::vector<std::string> slugs;
    for (int i = 0; i < count; ++i) slugs.push_back(heroes[pick(random)].slug);
    return slugs;
}

}  // namespace ulvo::server
