// Account passwords, hashed with argon2id (libsodium's crypto_pwhash) in its self-describing
// text form. Each hash takes about 64 MiB for a tenth of a second, so a process computes only a
// few at once: past that a login is refused at once (PasswordHash::Busy) rather than queued, which
// bounds memory and leaves the threads to the other requests.
#pragma once

#include <string>
#include <string_view>

#include "server/api_error.h"

namespace ulvo::server {

class PasswordHash {
public:
    // Every slot is taken: status 503, for the client to try again in a moment.
    class Busy : public ApiError {
    public:
        Busy() : ApiError(503, "The server is busy checking passwords: try again in a moment") {}
    };

    // One of the process's hashing slots, held while it lives; empty when none was free.
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept : held_(other.held_) { other.held_ = false; }
        Slot& operator=(Slot&&) = delete;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot();
        explicit operator bool() const { return held_; }

    private:
        friend class PasswordHash;
        bool held_ = false;
    };

    // How many hashes this process computes at once (at least 1; 2 until set). Any thread.
    static void SetSlots(int slots);
    // Takes a free slot, or gives an empty one when all are taken.
    static Slot TrySlot();

    // Throws Busy when every slot is taken.
    static std::string Create(std::string_view password);
    // True when password matches hash. Given no hash (an unknown e-mail) it still spends the
    // time of one check, so that the answer does not tell which e-mails have accounts. Throws
    // Busy when every slot is taken, for known and unknown e-mails alike.
    static bool Verify(std::string_view password, const std::string* hash);
};

}  // namespace ulvo::server
