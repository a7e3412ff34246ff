// libsodium must be initialised once before use.
#pragma once

namespace ulvo::server {

class SodiumInit {
public:
    // Initialises libsodium on first call; throws when it cannot.
    static void Require();
};

}  // namespace ulvo::server
