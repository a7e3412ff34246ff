// QuestStage: one stage-milestone quest.
#pragma once

#include <cstdint>
#include <string>

namespace ulvo {

struct QuestStage {
    std::string id;             // the reward id ("get_vorel", ...)
    std::string questDetail;    // text shown on the battle screen
    int32_t requiredLevel = 0;  // the stage level that completes the quest
    std::string rewardHero;     // slug of the hero whose shards the quest pays; empty: it pays nothing
};

}  // namespace ulvo
