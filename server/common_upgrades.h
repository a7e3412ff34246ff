// What the server keeps of the main hero's eight upgrades, in the order of COMMON_SLUGS
// (protocol/common_slugs.h): the three masteries, then the five skills.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "protocol/common_slugs.h"

namespace ulvo::server {

struct CommonUpgrade {
    int32_t id;
    std::string_view name;
    std::string_view description;
    int32_t skillTypeId;      // 1 mastery, 2 skill
    std::string_view column;  // of the accounts table
    int32_t startLevel;       // a new account's stored level
};

inline constexpr int32_t MASTERY_TYPE = 1;
inline constexpr int32_t SKILL_TYPE = 2;

inline constexpr std::array<CommonUpgrade, COMMON_SLUGS.size()> COMMON_UPGRADES = {{
    {1, "Slash Damage", "A mastery of the main hero.", MASTERY_TYPE, "slash_mastery", 1},
    {2, "Critical Mastery", "A mastery of the main hero.", MASTERY_TYPE, "critical_mastery", 0},
    {3, "Luck Mastery", "A mastery of the main hero.", MASTERY_TYPE, "luck_mastery", 0},
    {4, "Superior Strike", "A skill of the main hero.", SKILL_TYPE, "superior_strike", 1},
    {5, "Bull's Eye", "A skill of the main hero.", SKILL_TYPE, "bulls_eye", 1},
    {6, "Make It Rain", "A skill of the main hero.", SKILL_TYPE, "make_it_rain", 1},
    {7, "War Cry", "A skill of the main hero.", SKILL_TYPE, "war_cry", 1},
    {8, "Doppelganger", "A skill of the main hero.", SKILL_TYPE, "doppelganger", 1},
}};

}  // namespace ulvo::server
