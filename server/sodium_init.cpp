/*
 * Runs sodium_init once, on the first call, and throws on every call if it failed.
 */
#include "server/sodium_init.h"

#include <sodium.h>

#include <stdexcept>

namespace ulvo::server {

void SodiumInit::Require() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace ulvo::server
