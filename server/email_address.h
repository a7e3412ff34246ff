// What the server accepts as an account's e-mail address: one "@" between a local part and a
// domain, no spaces or control characters, at most the protocol's length.
#pragma once

#include <string>
#include <string_view>

namespace ulvo::server {

class EmailAddress {
public:
    // Why address cannot name an account, or "" when it can.
    static std::string Problem(std::string_view address);
};

}  // namespace ulvo::server
