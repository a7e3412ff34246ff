// DungeonDifficulty: a dungeon's difficulty; it sets the kill target (25, 50 or 100 monsters).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ulvo {

// A dungeon's difficulty; it sets the kill target (25, 50 or 100 monsters). Values are the stored numbers.
enum class DungeonDifficulty : int32_t { EASY = 0, MEDIUM = 1, HARD = 2 };

// The member names in value order, as written in content files.
inline constexpr std::array<std::string_view, 3> DUNGEON_DIFFICULTY_NAMES{"EASY", "MEDIUM", "HARD"};

// The member with this name, or nothing.
inline std::optional<DungeonDifficulty> ParseDungeonDifficulty(std::string_view name) {
    for (size_t i = 0; i < DUNGEON_DIFFICULTY_NAMES.size(); ++i) {
        if (DUNGEON_DIFFICULTY_NAMES[i] == name) return static_cast<DungeonDifficulty>(i);
    }
    return std::nullopt;
}

// The member with this stored value, or nothing.
inline std::optional<DungeonDifficulty> DungeonDifficultyFromValue(int64_t value) {
    if (value < 0 || value >= static_cast<int64_t>(DUNGEON_DIFFICULTY_NAMES.size())) return std::nullopt;
    return static_cast<DungeonDifficulty>(value);
}

// The member's name as written in content files; empty for a value outside the enumeration.
inline std::string_view ToString(DungeonDifficulty value) {
    const auto i = static_cast<size_t>(value);
    return i < DUNGEON_DIFFICULTY_NAMES.size() ? DUNGEON_DIFFICULTY_NAMES[i] : std::string_view{};
}

}  // namespace ulvo
