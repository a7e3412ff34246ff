/*
 * Turns a request body into a JSON object and hands out its fields once type and size are checked.
 * Int and Text both look their value up through Field, so a missing field fails alike in each.
 */
#include "server/request_body.h"

#include <limits>

#include "server/api_error.h"

namespace ulvo::server {

RequestBody RequestBody::Parse(std::string_view body) {
    // With exceptions off, malformed text yields a discarded value, which is then refused like an
    // array or a bare number.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) throw ApiError::BadRequest("The body is not a JSON object");
    return RequestBody(std::move(parsed));
}

const nlohmann::json& RequestBody::Field(std::string_view field) const {
    const auto found = object_.find(field);
    if (found == object_.end()) throw ApiError::BadRequest("The field \"" + std::string(field) + "\" is missing");
    return *found;
}

int32_t RequestBody::Int(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    const auto wrong = [&] {
        return ApiError::BadRequest("The field \"" + std::string(field) + "\" is not a 32-bit integer");
    };
    if (!value.is_number_integer()) throw wrong();
    // The parser stores non-negative integers as unsigned. Comparing them as uint64_t refuses
    // 4294967295 instead of wrapping it to -1; negative numbers go on to the signed check below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) throw wrong();
        return static_cast<int32_t>(number);
    }
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) throw wrong();
    return static_cast<int32_t>(number);
}

std::string RequestBody::Text(std::string_view field, size_t maxLength) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_string()) throw ApiError::BadRequest("The field \"" + std::string(field) + "\" is not a text");
    // A reference, so that an overlong text is refused before it is copied. The size is in bytes,
    // not characters.
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxLength) {
        throw ApiError::BadRequest("The field \"" + std::string(field) + "\" is longer than " +
                                   std::to_string(maxLength) + " bytes");
    }
    return text;
}

}  // namespace ulvo::server
