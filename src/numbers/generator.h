// Generator: a price-and-power curve of the content set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/owner_multiply.h"

namespace ulvo {

// Looked up by generatorName: "Hero", "HeroCritical", "HeroLuck", the five skill names, each
// summoned hero's heroName and each artifact's artifactName. The amounts are decimal integer
// text; the formulas parse them and fail with a parse error when they are not.
struct Generator {
    std::string generatorName;
    std::string initialCost = "0";     // cost of the first level
    float coefficient = 1.0f;          // growth of the cost per level
    std::string initialRevenue = "0";  // damage at level 1, before multipliers
    int32_t initialTime = 0;           // stored with the curve; no formula reads it
    // Damage steps by level; filled at start-up from the OwnershipMultiplier of the same name.
    std::vector<OwnerMultiply> ownershipMultiplier;
};

}  // namespace ulvo
