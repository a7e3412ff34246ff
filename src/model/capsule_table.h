// CapsuleTable: a weighted table of gacha capsules, defined once in the content and drawn from by
// the game (its capsule tables, the shop's chests) and by the server (the chests it sells).
#pragma once

#include <string>
#include <vector>

#include "model/gacha_capsule.h"

namespace ulvo {

// One entry: the capsule it gives and its share of the table's summed weightings.
struct CapsuleTableEntry {
    GachaCapsule capsule;
    float weighting = 1;
};

struct CapsuleTable {
    std::string name;  // how shop items and the scene's capsule tables name it
    std::vector<CapsuleTableEntry> entries;
};

}  // namespace ulvo
