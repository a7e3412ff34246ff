/*
 * Hashes and checks passwords under a process-wide limit on how many such computations run at
 * once. Create and Verify each take a slot through RequireSlot, which throws Busy when TrySlot
 * gives an empty one. The slot's destructor gives it back on every way out, exceptions included.
 * The limit and the number taken are atomics, so threads share them without a lock.
 */
#include "server/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "server/sodium_init.h"

namespace ulvo::server {
namespace {

// The interactive limits: about a tenth of a second and 64 MiB per check.
constexpr unsigned long long OPS_LIMIT = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MEM_LIMIT = crypto_pwhash_MEMLIMIT_INTERACTIVE;

std::atomic<int> slots{2};
std::atomic<int> taken{0};

std::string HashWithoutSlot(std::string_view password) {
    SodiumInit::Require();
    std::string hash(crypto_pwhash_STRBYTES, '\0');
    if (crypto_pwhash_str(hash.data(), password.data(), password.size(), OPS_LIMIT, MEM_LIMIT) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    // The buffer has the largest size a hash can need; the text ends at its first zero byte.
    hash.resize(hash.find('\0'));
    return hash;
}

// Made under the slot of the first check that needs it.
const std::string& DecoyHash() {
    // Takes no slot of its own because Verify already holds one: with a limit of 1, a second could
    // not be had.
    static const std::string decoy = HashWithoutSlot("decoy password for unknown accounts");
    return decoy;
}

PasswordHash::Slot RequireSlot() {
    PasswordHash::Slot slot = PasswordHash::TrySlot();
    if (!slot) throw PasswordHash::Busy();
    return slot;
}

}  // namespace

PasswordHash::Slot::~Slot() {
    if (held_) taken.fetch_sub(1);
}

void PasswordHash::SetSlots(int count) { slots = std::max(1, count); }

PasswordHash::Slot PasswordHash::TrySlot() {
    Slot slot;
    // fetch_add gives the count before this call: with a limit of 2, a third caller sees 2, takes
    // its increment back and gets an empty slot.
    if (taken.fetch_add(1) < slots.load()) {
        slot.held_ = true;
    } else {
        taken.fetch_sub(1);
    }
    return slot;
}

std::string PasswordHash::Create(std::string_view password) {
    const Slot slot = RequireSlot();
    return HashWithoutSlot(password);
}

bool PasswordHash::Verify(std::string_view password, const std::string* hash) {
    const Slot slot = RequireSlot();
    SodiumInit::Require();
    const std::string& checked = hash != nullptr ? *hash : DecoyHash();
    const bool matches = crypto_pwhash_str_verify(checked.c_str(), password.data(), password.size()) == 0;
    // A match with the decoy does not count: without a hash the result is false whatever the
    // password.
    return matches && hash != nullptr;
}

}  // namespace ulvo::server
