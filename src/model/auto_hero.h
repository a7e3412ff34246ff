// AutoHero: an automatic-hero record (kept by the resource registry; no screen uses it).
#pragma once

#include <cstdint>
#include <string>

#include "model/hero_rarity.h"
#include "numbers/big_integer.h"
#include "numbers/generator.h"

namespace ulvo {

struct AutoHero {
    int32_t id = 0;
    std::string heroName;
    const Generator* genType = nullptr;  // not owned
    std::string image;                   // asset path without extension
    HeroRarity rarity = HeroRarity::Normal;
    BigInteger revenueTotal;  // its current damage
    int32_t level = 0;
    bool owned = false;
    int32_t shards = 0;
    int32_t evolution = 1;
};

}  // namespace ulvo
