// OwnershipMultiplier: the damage steps that belong to one generator.
#pragma once

#include <string>
#include <vector>

#include "numbers/owner_multiply.h"

namespace ulvo {

// The one named "Hero" also drives the main hero's damage multiplier.
struct OwnershipMultiplier {
    std::string generatorName;
    std::vector<OwnerMultiply> multiplierList;  // in stored order; the formulas walk it as it is
};

}  // namespace ulvo
