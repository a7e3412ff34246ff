/*
 * Fills the settings from a TOML file and splits the listen address into host and port. ReadToml
 * sends each single value through Read, which leaves a field alone when its key is absent, so that
 * the value set before survives, and throws when the type does not fit. Some integers are clamped
 * into their range, while threads outside its range is refused. Fields are assigned one after
 * another, so after a throw the earlier ones already hold the file's values.
 */
#include "server/server_settings.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <toml++/toml.h>

#include "server/cors_policy.h"

namespace ulvo::server {
namespace {

// The field's own type decides what is accepted. A path is no TOML type, so it is read as a string
// first; a double also takes a whole number, as in per_second = 50.
template <typename T>
void Read(const toml::table& table, std::string_view key, T& field) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return;
    if constexpr (std::is_same_v<T, std::filesystem::path>) {
        const auto value = node->value<std::string>();
        if (!value) throw std::runtime_error("ulvo-server.toml: " + std::string(key) + " must be a text");
        field = *value;
    } else {
        const auto value = node->value<T>();
        if (!value) throw std::runtime_error("ulvo-server.toml: " + std::string(key) + " has the wrong type");
        field = *value;
    }
}

// An int setting, brought within [low, high].
void ReadClamped(const toml::table& table, std::string_view key, int& field, int64_t low, int64_t high) {
    // Starts from the present value, so an absent key keeps it. 64 bits let a huge number be
    // clamped instead of failing: keep_alive_seconds = 5000000000 gives 3600.
    int64_t value = field;
    Read(table, key, value);
    field = static_cast<int>(std::clamp(value, low, high));
}

// Either number may be given alone: a rate_limit_per_token section with only burst = 40 keeps 20
// per second.
void ReadLimit(const toml::table& table, std::string_view key, RateLimit& limit) {
    const toml::table* section = table[key].as_table();
    if (section == nullptr) return;
    Read(*section, "per_second", limit.perSecond);
    Read(*section, "burst", limit.burst);
}

}  // namespace

void ServerSettings::ReadToml(const std::filesystem::path& file) {
    toml::table table;
    try {
        table = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        throw std::runtime_error(file.string() + ": " + std::string(error.description()));
    }
    Read(table, "listen", listen);
    Read(table, "db", db);
    Read(table, "cert", cert);
    Read(table, "key", key);
    Read(table, "insecure", insecure);
    Read(table, "assets", assets);
    int64_t threadCount = threads;
    Read(table, "threads", threadCount);
    if (threadCount < 1 || threadCount > 1024) throw std::runtime_error("ulvo-server.toml: threads must be 1 to 1024");
    threads = static_cast<int>(threadCount);
    Read(table, "token_lifetime_seconds", tokenLifetimeSeconds);
    Read(table, "refresh_window_seconds", refreshWindowSeconds);
    Read(table, "refresh_grace_seconds", refreshGraceSeconds);
    Read(table, "start_diamonds", startDiamonds);
    Read(table, "log_requests", logRequests);
    ReadClamped(table, "keep_alive_seconds", keepAliveSeconds, 1, 3600);
    ReadClamped(table, "request_seconds", requestSeconds, 1, 600);
    ReadClamped(table, "max_connections", maxConnections, 1, 1'000'000);
    ReadClamped(table, "max_connections_per_address", maxConnectionsPerAddress, 0, 1'000'000);
    ReadClamped(table, "password_hash_slots", passwordHashSlots, 1, 1024);
    Read(table, "debug_rewards", debugRewards);
    Read(table, "accept_imports", acceptImports);
    ReadLimit(table, "rate_limit_per_address", perAddress);
    ReadLimit(table, "rate_limit_per_token", perToken);
    if (const toml::node* node = table.get("cors_origins")) {
        const toml::array* origins = node->as_array();
        if (!origins) throw std::runtime_error("ulvo-server.toml: cors_origins must be a list of origins");
        // The file's list replaces the earlier one and is not added to it, so an empty list allows
        // no origin.
        corsOrigins.clear();
        for (const toml::node& origin : *origins) {
            const std::optional<std::string> text = origin.value<std::string>();
            if (!text || !CorsPolicy::ValidOrigin(*text))
                throw std::runtime_error(
                    "ulvo-server.toml: cors_origins holds a value that is no origin "
                    "(scheme://host[:port])");
            corsOrigins.push_back(*text);
        }
    }
}

std::pair<std::string, int> ServerSettings::HostAndPort() const {
    // The last colon separates the port, since an IPv6 host holds colons itself: [::1]:8443 splits
    // into [::1] and 8443. A colon at 0 means an empty host, which is refused.
    const size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw std::runtime_error("--listen wants ADDRESS:PORT, not " + listen);
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string_view portText = std::string_view(listen).substr(colon + 1);
    int port = -1;
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character that is no digit, so 8443x is caught by the end
    // check; an empty port sets ec.
    if (ec != std::errc() || end != portText.data() + portText.size() || port < 0 || port > 65535) {
        throw std::runtime_error("--listen has a bad port: " + listen);
    }
    return {host, port};
}

}  // namespace ulvo::server
