// Bearer tokens: 256 random bits shown to the client once as hexadecimal, kept by the server
// only as their SHA-256 hash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ulvo::server {

class BearerToken {
public:
    // A fresh token (64 hexadecimal digits).
    static std::string Generate();
    // The hash under which a token is stored (64 hexadecimal digits).
    static std::string Hash(std::string_view token);
    // The token of an "Authorization: Bearer ..." value, or nothing when the value cannot hold
    // one of ours (so that no lookup is made for it).
    static std::optional<std::string> FromHeader(std::string_view authorization);
};

}  // namespace ulvo::server
