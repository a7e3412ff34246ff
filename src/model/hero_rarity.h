// HeroRarity: the rarity of a summoned hero; with the id it identifies the hero.
#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"

namespace ulvo {

// The rarity of a summoned hero; with the id it identifies the hero. Values are the stored numbers.
enum class HeroRarity : int32_t { Normal = 0, Rare = 1, Legendary = 2 };

// The member names in value order, as written in content files.
inline constexpr EnumNames<HeroRarity, 3> HERO_RARITY_NAMES({"Normal", "Rare", "Legendary"});
constexpr const auto& EnumNamesOf(HeroRarity) { return HERO_RARITY_NAMES; }

}  // namespace ulvo
