// ArtifactEffect: which artifact-manager factor an artifact effect feeds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ulvo {

// Which artifact-manager factor an artifact effect feeds. Values are the stored numbers.
enum class ArtifactEffect : int32_t { GOLD = 0, TAP_DAMAGE = 1, HERO_DAMAGE = 2, CRITICAL_DAMAGE = 3, CRITICAL_CHANCE = 4, ALL_DAMAGE = 5 };

// The member names in value order, as written in content files.
inline constexpr std::array<std::string_view, 6> ARTIFACT_EFFECT_NAMES{"GOLD", "TAP_DAMAGE", "HERO_DAMAGE", "CRITICAL_DAMAGE", "CRITICAL_CHANCE", "ALL_DAMAGE"};

// The member with this name, or nothing.
inline std::optional<ArtifactEffect> ParseArtifactEffect(std::string_view name) {
    for (size_t i = 0; i < ARTIFACT_EFFECT_NAMES.size(); ++i) {
        if (ARTIFACT_EFFECT_NAMES[i] == name) return static_cast<ArtifactEffect>(i);
    }
    return std::nullopt;
}

// The member with this stored value, or nothing.
inline std::optional<ArtifactEffect> ArtifactEffectFromValue(int64_t value) {
    if (value < 0 || value >= static_cast<int64_t>(ARTIFACT_EFFECT_NAMES.size())) return std::nullopt;
    return static_cast<ArtifactEffect>(value);
}

// The member's name as written in content files; empty for a value outside the enumeration.
inline std::string_view ToString(ArtifactEffect value) {
    const auto i = static_cast<size_t>(value);
    return i < ARTIFACT_EFFECT_NAMES.size() ? ARTIFACT_EFFECT_NAMES[i] : std::string_view{};
}

}  // namespace ulvo
