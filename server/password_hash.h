// Account passwords, hashed with argon2id (libsodium's crypto_pwhash) in its self-describing
// text form.
#pragma once

#include <string>
#include <string_view>

namespace ulvo::server {

class PasswordHash {
public:
    static std::string Create(std::string_view password);
    // True when password matches hash. Given no hash (an unknown e-mail) it still spends the
    // time of one check, so that the answer does not tell which e-mails have accounts.
    static bool Verify(std::string_view password, const std::string* hash);
};

}  // namespace ulvo::server
