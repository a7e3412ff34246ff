// ShopItem: one entry of the diamond shop.
#pragma once

#include <cstdint>
#include <string>

namespace ulvo {

struct ShopItem {
    int32_t itemId = 0;
    std::string itemName;
    std::string thumbnail;  // asset path without extension
    int32_t cost = 0;       // price in diamonds for items withDiamond
    bool withDiamond = false;
    bool bestValue = false;  // marks the card as best value
    // For a chest bought with diamonds: the capsule table (CapsuleTable::name) each draw takes its
    // rarity from, and how many heroes one purchase draws.
    std::string capsuleTable;
    int32_t draws = 1;
};

}  // namespace ulvo
