/*
 * Maps a scenery's descriptive fields to the names they are bound by, with no behaviour of its
 * own.
 */
#include "progression/stage_info.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(StageInfo)

void StageInfo::DescribeFields(FieldList<StageInfo>& f) {
    f("stageName", &StageInfo::stageName);
    f("stageRange", &StageInfo::stageRange);
    f("stageId", &StageInfo::stageId);
    f("isDungeon", &StageInfo::isDungeon);
}

}  // namespace ulvo
