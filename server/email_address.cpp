/*
 * Runs its tests in a fixed order and returns the first failure's reason, so later tests can rely
 * on earlier ones.
 */
#include "server/email_address.h"

#include <algorithm>

#include "protocol/request_bodies.h"

namespace ulvo::server {

std::string EmailAddress::Problem(std::string_view address) {
    if (address.empty()) return "the e-mail address is empty";
    if (address.size() > MAX_EMAIL) return "the e-mail address is longer than " + std::to_string(MAX_EMAIL) + " bytes";
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative and count as control characters.
    if (std::any_of(address.begin(), address.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
        return "the e-mail address holds a space or a control character";
    }
    const size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) {
        return "the e-mail address needs exactly one @";
    }
    const std::string_view domain = address.substr(at + 1);
    // The empty test must precede front() and back(), which need at least one character; "a@"
    // stops there.
    if (at == 0 || domain.empty() || domain.front() == '.' || domain.back() == '.') {
        return "the e-mail address needs a name before the @ and a domain after it";
    }
    return {};
}

}  // namespace ulvo::server
