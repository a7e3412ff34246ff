// The server's draws of heroes: a capsule table of the content fixes each draw's rarity, then a
// hero of that rarity is drawn evenly, as the game's own draws do.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "server/game_content.h"

namespace ulvo::server {

class GachaTable {
public:
    // The content must outlive the table.
    explicit GachaTable(const GameContent& content);

    // The hero slugs one purchase of the chest names: its draws, each from its capsule table.
    std::vector<std::string> Draw(const ChestEntry& chest, std::mt19937_64& random) const;
    // count heroes, each rarity from table.
    std::vector<std::string> Draw(const CapsuleTable& table, int count, std::mt19937_64& random) const;
    // count heroes drawn evenly from every hero, whatever its rarity (a dungeon's reward).
    std::vector<std::string> DrawAnyHero(int count, std::mt19937_64& random) const;

    // The summed weights of Normal, Rare and Legendary in a table.
    static std::vector<double> WeightsOf(const CapsuleTable& table);

private:
    const GameContent& content_;
};

}  // namespace ulvo::server
