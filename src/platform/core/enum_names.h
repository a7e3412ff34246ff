// The names of an enumeration's members, declared once next to the enumeration:
//
//   enum class Fill { None, Radial };
//   inline constexpr EnumNames<Fill, 2> kFillNames({"None", "Radial"});  // members 0..N-1 in order
//   constexpr const auto& EnumNamesOf(Fill) { return kFillNames; }      // found by argument lookup
//
// Then ParseEnum<Fill>("Radial"), EnumFromValue<Fill>(1) and ToString(Fill::None) work, and a
// template field of type Fill reads either the member's number or its name. Standard C++ only, so
// that every layer may use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace ulvo {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <typename E, size_t N>
class EnumNames {
public:
    // Members numbered 0..N-1, named in that order.
    constexpr explicit EnumNames(const std::array<std::string_view, N>& inValueOrder) {
        for (size_t i = 0; i < N; ++i) entries_[i] = {static_cast<E>(i), inValueOrder[i]};
    }
    // Explicit pairs; a value may carry more than one name (the first is the one written).
    constexpr explicit EnumNames(const std::array<EnumEntry<E>, N>& entries) : entries_(entries) {}

    constexpr std::optional<E> Parse(std::string_view name) const {
        for (const EnumEntry<E>& entry : entries_)
            if (entry.name == name) return entry.value;
        return std::nullopt;
    }
    // The member with this number, or nothing when no member has it.
    constexpr std::optional<E> FromValue(int64_t value) const {
        for (const EnumEntry<E>& entry : entries_)
            if (static_cast<int64_t>(entry.value) == value) return entry.value;
        return std::nullopt;
    }
    // Empty for a value outside the enumeration.
    constexpr std::string_view Name(E value) const {
        for (const EnumEntry<E>& entry : entries_)
            if (entry.value == value) return entry.name;
        return {};
    }
    constexpr std::array<std::string_view, N> Names() const {
        std::array<std::string_view, N> names{};
        for (size_t i = 0; i < N; ++i) names[i] = entries_[i].name;
        return names;
    }

private:
    std::array<EnumEntry<E>, N> entries_{};
};

// An enumeration that declares its names with EnumNamesOf.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNamesOf(e).Parse(std::string_view{});
};

template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    return EnumNamesOf(E{}).Parse(name);
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromValue(int64_t value) {
    return EnumNamesOf(E{}).FromValue(value);
}

template <NamedEnum E>
constexpr std::string_view ToString(E value) {
    return EnumNamesOf(value).Name(value);
}

}  // namespace ulvo
