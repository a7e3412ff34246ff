// The letters that name hero rarities and artifact classes inside the roster codes.
#pragma once

#include "model/artifact_class.h"
#include "model/hero_rarity.h"
#include "platform/core/enum_names.h"

namespace ulvo {

// "N", "R", "L" for Normal, Rare, Legendary.
inline constexpr EnumNames<HeroRarity, 3> RARITY_LETTERS({"N", "R", "L"});
// "S", "A", "B", "C" for CLASS_S, CLASS_A, CLASS_B, CLASS_C.
inline constexpr EnumNames<ArtifactClass, 4> CLASS_LETTERS({"S", "A", "B", "C"});

}  // namespace ulvo
