// ArtifactClass: the class (rank) of an artifact; with the id it identifies the artifact.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ulvo {

// The class (rank) of an artifact; with the id it identifies the artifact. Values are the stored numbers.
enum class ArtifactClass : int32_t { CLASS_S = 0, CLASS_A = 1, CLASS_B = 2, CLASS_C = 3 };

// The member names in value order, as written in content files.
inline constexpr std::array<std::string_view, 4> ARTIFACT_CLASS_NAMES{"CLASS_S", "CLASS_A", "CLASS_B", "CLASS_C"};

// The member with this name, or nothing.
inline std::optional<ArtifactClass> ParseArtifactClass(std::string_view name) {
    for (size_t i = 0; i < ARTIFACT_CLASS_NAMES.size(); ++i) {
        if (ARTIFACT_CLASS_NAMES[i] == name) return static_cast<ArtifactClass>(i);
    }
    return std::nullopt;
}

// The same for fields that templates set by member name.
inline bool ParseEnumName(std::string_view name, ArtifactClass& out) {
    const std::optional<ArtifactClass> value = ParseArtifactClass(name);
    if (value) out = *value;
    return value.has_value();
}

// The member with this stored value, or nothing.
inline std::optional<ArtifactClass> ArtifactClassFromValue(int64_t value) {
    if (value < 0 || value >= static_cast<int64_t>(ARTIFACT_CLASS_NAMES.size())) return std::nullopt;
    return static_cast<ArtifactClass>(value);
}

// The member's name as written in content files; empty for a value outside the enumeration.
inline std::string_view ToString(ArtifactClass value) {
    const auto i = static_cast<size_t>(value);
    return i < ARTIFACT_CLASS_NAMES.size() ? ARTIFACT_CLASS_NAMES[i] : std::string_view{};
}

}  // namespace ulvo
