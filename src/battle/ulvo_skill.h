// The main hero's five active skills, in skill-bar order.
#pragma once

#include <string_view>

namespace ulvo {

enum class ULVOSkill {
    SUPERIOR_STRIKE = 0,
    BULLS_EYE = 1,
    MAKE_IT_RAIN = 2,
    WAR_CRY = 3,
    DOPPELGANGER = 4,
    NULL_ = 5,  // no skill; written "NULL" in layouts
};

// Number of real skills (the buttons of the skill bar).
inline constexpr int ULVO_SKILL_COUNT = 5;

// Reads "SUPERIOR_STRIKE" … "DOPPELGANGER" or "NULL".
bool ParseEnumName(std::string_view name, ULVOSkill& out);
std::string_view ToString(ULVOSkill skill);
// The generator that prices the skill's levels; "" for NULL.
std::string_view SkillGeneratorName(ULVOSkill skill);

}  // namespace ulvo
