// The main hero's eight upgrades as the API names them, in the fixed order of an answer's commons
// list and of the save's skill updates: the three masteries, then the five skills.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "numbers/level_bounds.h"

namespace ulvo {

inline constexpr std::array<std::string_view, 8> COMMON_SLUGS = {"common-damage",   "critical-mastery", "luck-mastery",
                                                                 "superior-strike", "bulls-eye",        "make-it-rain",
                                                                 "war-cry",         "doppelganger"};
// The first of the commons that are skills.
inline constexpr size_t FIRST_SKILL = 3;
// The server holds a skill one level higher than the game does (the game sends level + 1).
inline constexpr LevelRange STORED_SKILL_LEVELS{SKILL_LEVELS.lowest + 1, SKILL_LEVELS.highest + 1};

// The levels the server holds for the upgrade at that position of COMMON_SLUGS.
constexpr LevelRange StoredLevels(size_t index) { return index < FIRST_SKILL ? MASTERY_LEVELS : STORED_SKILL_LEVELS; }

// The position of the upgrade with that slug in COMMON_SLUGS, or -1.
constexpr int IndexOfCommon(std::string_view slug) {
    for (size_t i = 0; i < COMMON_SLUGS.size(); ++i)
        if (COMMON_SLUGS[i] == slug) return static_cast<int>(i);
    return -1;
}

}  // namespace ulvo
