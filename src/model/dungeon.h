// Dungeon: the content definition of one dungeon.
#pragma once

#include <cstdint>
#include <string>

#include "model/dungeon_difficulty.h"

namespace ulvo {

struct Dungeon {
    int32_t id = 0;  // ids run from 1 to the number of dungeons
    DungeonDifficulty difficulty = DungeonDifficulty::EASY;
    std::string dungeonName;
    int32_t startingLevels = 0;  // stage needed to enter; also the level of its boss's hit points
    int32_t baseRewards = 0;     // random hero shards paid for a win
    std::string thumbnail;       // asset path without extension
};

}  // namespace ulvo
