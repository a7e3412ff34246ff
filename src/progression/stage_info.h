// StageInfo: what a stage or dungeon scenery template says about itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"

namespace ulvo {

class StageInfo : public Component {
    ULVO_COMPONENT(StageInfo)
public:
    std::string stageName;   // shown in the stage transition
    Vec2 stageRange;         // lower and upper stage; only the upper one (y) is read
    int32_t stageId = 0;     // 1-based plate of the stage transition
    bool isDungeon = false;  // belongs to the dungeon set instead of the stage set

    static void DescribeFields(FieldList<StageInfo>& fields);
};

}  // namespace ulvo
