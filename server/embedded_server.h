// The API server inside the game's own process, for one player on this machine: loopback only,
// an ephemeral port, SQLite in the game's data folder, the content the game reads.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace ulvo::server {

class ApiServer;

class EmbeddedServer {
public:
    // Starts the server on 127.0.0.1 with an ephemeral port and SQLite at dbFile (created and
    // migrated). Returns nothing, with the reason in *error when given, when it cannot start.
    // debugRewards grants the developer's credits (a --debug game's debug commands).
    static std::unique_ptr<EmbeddedServer> Start(const std::filesystem::path& dbFile, std::string* error,
                                                 bool debugRewards = false);

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/": the game appends "api/v1/" and the path.
    std::string BaseUrl() const;

    // Stops serving and joins the server's threads.
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

private:
    EmbeddedServer(std::unique_ptr<ApiServer> server, int port);

    std::unique_ptr<ApiServer> server_;
    int port_;
    std::atomic<bool> finished_{false};
    std::thread serving_;
};

}  // namespace ulvo::server
