// The main hero's eight upgrades as the answers list them, in their fixed order: the three
// masteries, then the five skills. A skill is kept one level higher than the game's level.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "numbers/level_bounds.h"

namespace ulvo::server {

struct CommonUpgrade {
    int32_t id;
    std::string_view name;
    std::string_view slug;  // as the upgrade requests name it
    std::string_view description;
    int32_t skillTypeId;      // 1 mastery, 2 skill
    std::string_view column;  // of the accounts table
    LevelRange stored;        // the levels the server keeps
    int32_t startLevel;       // a new account's stored level
};

inline constexpr int32_t MASTERY_TYPE = 1;
inline constexpr int32_t SKILL_TYPE = 2;
inline constexpr LevelRange STORED_SKILL_LEVELS{SKILL_LEVELS.lowest + 1, SKILL_LEVELS.highest + 1};

inline constexpr std::array<CommonUpgrade, 8> COMMON_UPGRADES = {{
    {1, "Slash Damage", "common-damage", "A mastery of the main hero.", MASTERY_TYPE, "slash_mastery", MASTERY_LEVELS,
     1},
    {2, "Critical Mastery", "critical-mastery", "A mastery of the main hero.", MASTERY_TYPE, "critical_mastery",
     MASTERY_LEVELS, 0},
    {3, "Luck Mastery", "luck-mastery", "A mastery of the main hero.", MASTERY_TYPE, "luck_mastery", MASTERY_LEVELS, 0},
    {4, "Superior Strike", "superior-strike", "A skill of the main hero.", SKILL_TYPE, "superior_strike",
     STORED_SKILL_LEVELS, 1},
    {5, "Bull's Eye", "bulls-eye", "A skill of the main hero.", SKILL_TYPE, "bulls_eye", STORED_SKILL_LEVELS, 1},
    {6, "Make It Rain", "make-it-rain", "A skill of the main hero.", SKILL_TYPE, "make_it_rain", STORED_SKILL_LEVELS,
     1},
    {7, "War Cry", "war-cry", "A skill of the main hero.", SKILL_TYPE, "war_cry", STORED_SKILL_LEVELS, 1},
    {8, "Doppelganger", "doppelganger", "A skill of the main hero.", SKILL_TYPE, "doppelganger", STORED_SKILL_LEVELS,
     1},
}};

// The position of the upgrade with that slug, or -1.
constexpr int IndexOfCommon(std::string_view slug) {
    for (size_t i = 0; i < COMMON_UPGRADES.size(); ++i) {
        if (COMMON_UPGRADES[i].slug == slug) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ulvo::server
