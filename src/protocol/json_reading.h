// What reading a record of the API from JSON text gives, and the one number check that reading
// answers and reading bodies share.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ulvo {

// A record read from JSON text, or the reason it could not be (record is then empty).
template <typename Record>
struct Decoded {
    std::optional<Record> record;
    std::string error;
};

// The value of a JSON integer that fits 32 bits; nothing for anything else (a fraction, a text,
// an integer beyond the range).
inline std::optional<int32_t> Int32Of(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(number);
}

}  // namespace ulvo
