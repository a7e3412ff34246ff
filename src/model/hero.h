// Hero: the main hero's runtime values.
#pragma once

#include <cstdint>

#include "numbers/big_integer.h"
#include "numbers/generator.h"

namespace ulvo {

// One live instance, held by the battle loop; a fresh one (new game, prestige) taps for 1 until
// its damage is next recomputed from the slash mastery.
struct Hero {
    const Generator* generator = nullptr;  // reference slot; not owned, no operation reads it
    BigInteger damage = 1;                 // damage of one normal tap
    BigInteger damageMultiplier = 1;       // whole ownership multiplier, written with the damage
    float critChance = 5.25f;              // percent
    float critDmgMultiplier = 100.0f;      // percent of a normal tap
    int32_t slashMastery = 1;
    int32_t criticalMastery = 0;
    int32_t luckMastery = 0;
};

}  // namespace ulvo
