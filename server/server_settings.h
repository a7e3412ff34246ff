// What ulvo-server runs with: defaults, then ulvo-server.toml, then the command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ulvo::server {

// A token bucket: sustained requests per second and the burst above it; 0 turns the limit off.
struct RateLimit {
    double perSecond = 0;
    double burst = 0;
};

struct ServerSettings {
    std::string listen = "127.0.0.1:8443";  // ADDRESS:PORT; [::1]:PORT for IPv6; port 0 picks one
    std::string db = "ulvo-server.db";      // a SQLite file, or postgres://...
    std::filesystem::path cert;             // TLS certificate and key (PEM); both or neither
    std::filesystem::path key;
    bool insecure = false;         // allow plain HTTP on an address other than loopback
    std::filesystem::path assets;  // empty: where the game finds them
    int threads = 16;              // threads that run requests, and database connections per process
    int64_t tokenLifetimeSeconds = 7 * 24 * 3600;
    int64_t refreshWindowSeconds = 365 * 24 * 3600;  // how long an expired token may still be rotated
    int64_t refreshGraceSeconds = 60;                // how long a rotated token still works
    int64_t startDiamonds = 300;                     // a new account's diamonds
    RateLimit perAddress{50, 200};
    RateLimit perToken{20, 100};
    int keepAliveSeconds = 5;            // an idle connection is closed after this
    int requestSeconds = 10;             // a request's headers and body must arrive within this
    int maxConnections = 10'000;         // open connections of this process, all clients together
    int maxConnectionsPerAddress = 256;  // open connections from one client address; 0: no limit
    int passwordHashSlots = 2;           // password hashes computed at once; more logins get 503
    bool logRequests = true;
    // Origins whose pages (the browser build served elsewhere) may call the API (cors_policy.h);
    // empty: none, cross-origin requests stay refused by the browser.
    std::vector<std::string> corsOrigins;
    // Grant the developer's credits of POST rewards (debug commands of a --debug game); off, they
    // are refused, so that no client can set its own balances.
    bool debugRewards = false;
    // Take over a local save's record (POST account/import) when it is further along than the
    // account: what the player's own save file says is trusted, which suits a server for one
    // player (the embedded one) and not one that many share.
    bool acceptImports = false;

    // Overrides the fields a TOML file sets; throws std::runtime_error naming a bad key or value.
    void ReadToml(const std::filesystem::path& file);
    // The host and port of listen; throws std::runtime_error when malformed.
    std::pair<std::string, int> HostAndPort() const;
    bool UsesTls() const { return !cert.empty() || !key.empty(); }
};

}  // namespace ulvo::server
