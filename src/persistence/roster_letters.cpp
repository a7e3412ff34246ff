/*
 * Turns hero rarities and artifact classes into their letters and back, with the enum's numeric
 * value as the index into a letter table. The tables must therefore follow the order of the enums,
 * starting at zero.
 */
#include "persistence/roster_letters.h"

#include <array>

namespace ulvo {
namespace {

constexpr std::array<std::string_view, 3> RARITY_LETTERS{"N", "R", "L"};
constexpr std::array<std::string_view, 4> CLASS_LETTERS{"S", "A", "B", "C"};

template <typename Enum, std::size_t N>
std::optional<Enum> FromLetter(const std::array<std::string_view, N>& letters, std::string_view letter) {
    // The comparison is exact, so "n" matches nothing, and neither does an empty letter.
    for (std::size_t i = 0; i < N; ++i)
        if (letters[i] == letter) return static_cast<Enum>(i);
    return std::nullopt;
}

template <typename Enum, std::size_t N>
std::string_view ToLetter(const std::array<std::string_view, N>& letters, Enum value) {
    // A value beyond the table gives an empty view; a negative one becomes a huge index and ends
    // the same way.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? letters[i] : std::string_view{};
}

}  // namespace

std::string_view RarityLetter(HeroRarity rarity) { return ToLetter(RARITY_LETTERS, rarity); }
std::optional<HeroRarity> RarityFromLetter(std::string_view letter) { return FromLetter<HeroRarity>(RARITY_LETTERS, letter); }
std::string_view ClassLetter(ArtifactClass rank) { return ToLetter(CLASS_LETTERS, rank); }
std::optional<ArtifactClass> ClassFromLetter(std::string_view letter) {
    return FromLetter<ArtifactClass>(CLASS_LETTERS, letter);
}

}  // namespace ulvo
