// AutoHeroProperties: an automatic-hero definition (loaded with the others; no screen uses it).
#pragma once

#include <string>

#include "model/hero_rarity.h"
#include "numbers/generator.h"
#include "numbers/ownership_multiplier.h"

namespace ulvo {

struct AutoHeroProperties {
    std::string heroName;
    HeroRarity rarity = HeroRarity::Normal;
    std::string sprite;  // asset path without extension
    Generator generator;
    OwnershipMultiplier ownership;
};

}  // namespace ulvo
