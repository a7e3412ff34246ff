// StageInfo: what a stage or dungeon scenery template says about itself.
#pragma once

#include <cstdint>
#include <string>

namespace ulvo {

// The pair of singles that a scenery covers; only y (the upper stage) is used.
struct StageRange {
    float x = 0.0f;
    float y = 0.0f;
};

struct StageInfo {
    std::string stageName;  // shown in the stage transition
    StageRange stageRange;
    int32_t stageId = 0;    // passed to the stage transition
    bool isDungeon = false; // belongs to the dungeon set instead of the stage set
};

}  // namespace ulvo
