// HeroRarity: the rarity of a summoned hero; with the id it identifies the hero.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ulvo {

// The rarity of a summoned hero; with the id it identifies the hero. Values are the stored numbers.
enum class HeroRarity : int32_t { Normal = 0, Rare = 1, Legendary = 2 };

// The member names in value order, as written in content files.
inline constexpr std::array<std::string_view, 3> HERO_RARITY_NAMES{"Normal", "Rare", "Legendary"};

// The member with this name, or nothing.
inline std::optional<HeroRarity> ParseHeroRarity(std::string_view name) {
    for (size_t i = 0; i < HERO_RARITY_NAMES.size(); ++i) {
        if (HERO_RARITY_NAMES[i] == name) return static_cast<HeroRarity>(i);
    }
    return std::nullopt;
}

// The same for fields that templates set by member name.
inline bool ParseEnumName(std::string_view name, HeroRarity& out) {
    const std::optional<HeroRarity> value = ParseHeroRarity(name);
    if (value) out = *value;
    return value.has_value();
}

// The member with this stored value, or nothing.
inline std::optional<HeroRarity> HeroRarityFromValue(int64_t value) {
    if (value < 0 || value >= static_cast<int64_t>(HERO_RARITY_NAMES.size())) return std::nullopt;
    return static_cast<HeroRarity>(value);
}

// The member's name as written in content files; empty for a value outside the enumeration.
inline std::string_view ToString(HeroRarity value) {
    const auto i = static_cast<size_t>(value);
    return i < HERO_RARITY_NAMES.size() ? HERO_RARITY_NAMES[i] : std::string_view{};
}

}  // namespace ulvo
