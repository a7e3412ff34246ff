// The server's chest draws: how many heroes a chest names and how likely each rarity is.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "server/game_content.h"

namespace ulvo::server {

class GachaTable {
public:
    // The chests rank by price: the cheapest names one hero, every dearer one ten, and the
    // dearer the chest the heavier its rare and legendary weights.
    explicit GachaTable(const GameContent& content);

    // The hero slugs one purchase of the chest names.
    std::vector<std::string> Draw(const ChestEntry& chest, std::mt19937_64& random) const;

    // Weights of Normal, Rare and Legendary for a chest.
    std::vector<double> WeightsOf(const ChestEntry& chest) const;
    int DrawsOf(const ChestEntry& chest) const;

private:
    size_t RankOf(const ChestEntry& chest) const;

    const GameContent& content_;
    std::vector<int32_t> costsAscending_;
};

}  // namespace ulvo::server
