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
};

}  // namespace ulvo
