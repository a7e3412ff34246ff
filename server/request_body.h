// Reads a request's JSON body field by field; anything malformed is a 400 naming the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ulvo::server {

class RequestBody {
public:
    // Throws ApiError 400 unless body is a JSON object.
    static RequestBody Parse(std::string_view body);

    // A JSON integer within 32 bits.
    int32_t Int(std::string_view field) const;
    // A JSON string of at most maxLength bytes.
    std::string Text(std::string_view field, size_t maxLength) const;

private:
    explicit RequestBody(nlohmann::json object) : object_(std::move(object)) {}
    const nlohmann::json& Field(std::string_view field) const;

    nlohmann::json object_;
};

}  // namespace ulvo::server
