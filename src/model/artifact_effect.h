// ArtifactEffect: which artifact-manager factor an artifact effect feeds.
#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"

namespace ulvo {

// Which artifact-manager factor an artifact effect feeds. Values are the stored numbers.
enum class ArtifactEffect : int32_t {
    GOLD = 0,
    TAP_DAMAGE = 1,
    HERO_DAMAGE = 2,
    CRITICAL_DAMAGE = 3,
    CRITICAL_CHANCE = 4,
    ALL_DAMAGE = 5
};

// The member names in value order, as written in content files.
inline constexpr EnumNames<ArtifactEffect, 6> ARTIFACT_EFFECT_NAMES({"GOLD", "TAP_DAMAGE", "HERO_DAMAGE",
                                                                     "CRITICAL_DAMAGE", "CRITICAL_CHANCE",
                                                                     "ALL_DAMAGE"});
constexpr const auto& EnumNamesOf(ArtifactEffect) { return ARTIFACT_EFFECT_NAMES; }

}  // namespace ulvo
