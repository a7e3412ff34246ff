// The main hero's five active skills, in skill-bar order.
#pragma once

#include <string_view>

#include "platform/core/enum_names.h"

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

// "SUPERIOR_STRIKE" … "DOPPELGANGER" or "NULL".
inline constexpr EnumNames<ULVOSkill, 6> ULVO_SKILL_NAMES({"SUPERIOR_STRIKE", "BULLS_EYE", "MAKE_IT_RAIN", "WAR_CRY",
                                                           "DOPPELGANGER", "NULL"});
constexpr const auto& EnumNamesOf(ULVOSkill) { return ULVO_SKILL_NAMES; }
// The generator that prices the skill's levels; "" for NULL.
std::string_view SkillGeneratorName(ULVOSkill skill);

}  // namespace ulvo
