// The token characters of RFC 6750.
#include "protocol/token_syntax.h"

namespace ulvo {
namespace {

bool IsTokenCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '+' || c == '/';
}

}  // namespace

bool IsBearerToken(std::string_view token) {
    if (token.empty() || token.size() > MAX_TOKEN_LENGTH) return false;
    const size_t padding = token.find('=');
    // Without any "=" the position is npos, and substr then takes the whole token as the body.
    const std::string_view body = token.substr(0, padding);
    if (body.empty()) return false;
    for (const char c : body)
        if (!IsTokenCharacter(c)) return false;
    // From the first "=" on nothing but "=" may follow: "ab==" passes, "a=b" fails on its b.
    return padding == std::string_view::npos || token.find_first_not_of('=', padding) == std::string_view::npos;
}

}  // namespace ulvo
