// The letters that name hero rarities and artifact classes inside the roster codes.
#pragma once

#include <optional>
#include <string_view>

#include "model/artifact_class.h"
#include "model/hero_rarity.h"

namespace ulvo {

// "N", "R", "L" for Normal, Rare, Legendary.
std::string_view RarityLetter(HeroRarity rarity);
std::optional<HeroRarity> RarityFromLetter(std::string_view letter);
// "S", "A", "B", "C" for CLASS_S, CLASS_A, CLASS_B, CLASS_C.
std::string_view ClassLetter(ArtifactClass rank);
std::optional<ArtifactClass> ClassFromLetter(std::string_view letter);

}  // namespace ulvo
