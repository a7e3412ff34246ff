// The game API inside the game's own process (api_base = "embedded"), so that a fresh install plays
// with no server to set up: on the desktop the server library serves on loopback; in the browser,
// which cannot listen, the game's HTTP client hands each request to the server library directly.
// Either way its database is checked at start and copied while it serves (server/embedded_database.h).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/embedded_database.h"

namespace ulvo {

class HttpClient;

class EmbeddedApi {
public:
    virtual ~EmbeddedApi() = default;

    // Starts the server library with its SQLite database at dbFile (checked, mended, created and
    // migrated), reachable through http while the returned object lives; http is taken down
    // before it (its connections close before the server stops). debugRewards grants the
    // developer's credits (a --debug game's debug commands). Nothing, with the reason in *error
    // when given, when it cannot start.
    static std::unique_ptr<EmbeddedApi> Start(HttpClient& http, const std::filesystem::path& dbFile, std::string* error,
                                              bool debugRewards);

    // The base address the game's client puts "api/v1/" and the path after (ends with "/").
    virtual std::string BaseUrl() const = 0;
    // What the start did to the database.
    virtual const server::DatabaseRepair& Repair() const = 0;
};

}  // namespace ulvo
