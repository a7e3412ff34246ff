// HeroAttackType: how a summoned hero's attack looks and sounds.
#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"

namespace ulvo {

// How a summoned hero's attack looks and sounds. Values are the stored numbers.
enum class HeroAttackType : int32_t { ARROW = 0, BLADE = 1, ORB = 2, PUNCH = 3 };

// The member names in value order, as written in content files.
inline constexpr EnumNames<HeroAttackType, 4> HERO_ATTACK_TYPE_NAMES({"ARROW", "BLADE", "ORB", "PUNCH"});
constexpr const auto& EnumNamesOf(HeroAttackType) { return HERO_ATTACK_TYPE_NAMES; }

}  // namespace ulvo
