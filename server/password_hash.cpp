/*
 * Hashes and checks passwords through libsodium, which both methods initialise first. The limits
 * here apply to new hashes; a check reads its own from the hash text, so stored hashes still
 * verify after these change.
 */
#include "server/password_hash.h"

#include <sodium.h>

#include <stdexcept>

#include "server/sodium_init.h"

namespace ulvo::server {
namespace {

// The interactive limits: about a tenth of a second and 64 MiB per check.
constexpr unsigned long long OPS_LIMIT = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MEM_LIMIT = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// Computed on first use and then kept. It goes through Create, so it carries the same limits as a
// new account's hash.
const std::string& DecoyHash() {
    static const std::string decoy = PasswordHash::Create("decoy password for unknown accounts");
    return decoy;
}

}  // namespace

std::string PasswordHash::Create(std::string_view password) {
    SodiumInit::Require();
    std::string hash(crypto_pwhash_STRBYTES, '\0');
    if (crypto_pwhash_str(hash.data(), password.data(), password.size(), OPS_LIMIT, MEM_LIMIT) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    // The buffer has a fixed size and is filled up with NULs; cutting at the first leaves the text
    // alone.
    hash.resize(hash.find('\0'));
    return hash;
}

bool PasswordHash::Verify(std::string_view password, const std::string* hash) {
    SodiumInit::Require();
    const std::string& checked = hash != nullptr ? *hash : DecoyHash();
    const bool matches = crypto_pwhash_str_verify(checked.c_str(), password.data(), password.size()) == 0;
    // Without the second condition, the decoy's own password would be accepted when there is no
    // hash.
    return matches && hash != nullptr;
}

}  // namespace ulvo::server
