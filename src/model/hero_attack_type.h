// HeroAttackType: how a summoned hero's attack looks and sounds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ulvo {

// How a summoned hero's attack looks and sounds. Values are the stored numbers.
enum class HeroAttackType : int32_t { ARROW = 0, BLADE = 1, ORB = 2, PUNCH = 3 };

// The member names in value order, as written in content files.
inline constexpr std::array<std::string_view, 4> HERO_ATTACK_TYPE_NAMES{"ARROW", "BLADE", "ORB", "PUNCH"};

// The member with this name, or nothing.
inline std::optional<HeroAttackType> ParseHeroAttackType(std::string_view name) {
    for (size_t i = 0; i < HERO_ATTACK_TYPE_NAMES.size(); ++i) {
        if (HERO_ATTACK_TYPE_NAMES[i] == name) return static_cast<HeroAttackType>(i);
    }
    return std::nullopt;
}

// The same for fields that templates set by member name.
inline bool ParseEnumName(std::string_view name, HeroAttackType& out) {
    const std::optional<HeroAttackType> parsed = ParseHeroAttackType(name);
    if (parsed) out = *parsed;
    return parsed.has_value();
}

// The member with this stored value, or nothing.
inline std::optional<HeroAttackType> HeroAttackTypeFromValue(int64_t value) {
    if (value < 0 || value >= static_cast<int64_t>(HERO_ATTACK_TYPE_NAMES.size())) return std::nullopt;
    return static_cast<HeroAttackType>(value);
}

// The member's name as written in content files; empty for a value outside the enumeration.
inline std::string_view ToString(HeroAttackType value) {
    const auto i = static_cast<size_t>(value);
    return i < HERO_ATTACK_TYPE_NAMES.size() ? HERO_ATTACK_TYPE_NAMES[i] : std::string_view{};
}

}  // namespace ulvo
