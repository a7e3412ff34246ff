// What a bearer token may hold: the token characters of RFC 6750, so that a token sent back in the
// "Authorization" header can never end it or add another.
#pragma once

#include <cstddef>
#include <string_view>

namespace ulvo {

// Longer than any token a server of the game gives (64 characters), short enough for one header.
inline constexpr size_t MAX_TOKEN_LENGTH = 4096;

// True for 1 to MAX_TOKEN_LENGTH characters of RFC 6750's b64token: letters, digits and
// "-._~+/", then any "=" padding.
bool IsBearerToken(std::string_view token);

}  // namespace ulvo
