// DungeonDifficulty: a dungeon's difficulty; it sets the kill target (25, 50 or 100 monsters).
#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"

namespace ulvo {

// A dungeon's difficulty; it sets the kill target (25, 50 or 100 monsters). Values are the stored numbers.
enum class DungeonDifficulty : int32_t { EASY = 0, MEDIUM = 1, HARD = 2 };

// The member names in value order, as written in content files.
inline constexpr EnumNames<DungeonDifficulty, 3> DUNGEON_DIFFICULTY_NAMES({"EASY", "MEDIUM", "HARD"});
constexpr const auto& EnumNamesOf(DungeonDifficulty) { return DUNGEON_DIFFICULTY_NAMES; }

}  // namespace ulvo
