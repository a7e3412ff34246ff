// OwnerMultiply: one step of an ownership-multiplier list.
#pragma once

#include <cstdint>

namespace ulvo {

// A damage step: from level ownedRequirement on, multiplier applies (multiplied in for the main
// hero, added as a bonus for summoned heroes).
struct OwnerMultiply {
    int32_t ownedRequirement = 0;
    float multiplier = 1.0f;

    bool operator==(const OwnerMultiply&) const = default;
};

}  // namespace ulvo
