// The API server inside the game's own process, for one player on this machine: loopback only,
// an ephemeral port, SQLite in the game's data folder, the content the game reads. It looks after
// its database: checked at start, kept aside when damaged, and copied while it serves.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/embedded_database.h"

namespace ulvo::server {

class ApiServer;

class EmbeddedServer {
public:
    static constexpr const char* BACKUP_SUFFIX = EmbeddedDatabase::BACKUP_SUFFIX;
    static constexpr std::chrono::minutes BACKUP_INTERVAL = EmbeddedDatabase::BACKUP_INTERVAL;

    // Starts the server on 127.0.0.1 with an ephemeral port and SQLite at dbFile (created and
    // migrated), checked and mended first (EmbeddedDatabase::CheckAndRepair; Repair() says what it did).
    // Returns nothing, with the reason in *error when given, when it cannot start.
    // debugRewards grants the developer's credits (a --debug game's debug commands).
    static std::unique_ptr<EmbeddedServer> Start(const std::filesystem::path& dbFile, std::string* error,
                                                 bool debugRewards = false);

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/": the game appends "api/v1/" and the path.
    std::string BaseUrl() const;
    // What the start did to the database.
    const DatabaseRepair& Repair() const { return repair_; }

    // Stops serving, joins the server's threads and copies the database once more when it changed.
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

private:
    EmbeddedServer(std::unique_ptr<ApiServer> server, int port, std::filesystem::path dbFile, DatabaseRepair repair);
    // Copies the database after writes, at most every BACKUP_INTERVAL, until stopping_ is set.
    void KeepCopies();

    std::unique_ptr<ApiServer> server_;
    int port_;
    std::filesystem::path dbFile_;
    DatabaseRepair repair_;
    std::atomic<bool> finished_{false};
    std::thread serving_;
    std::mutex copyMutex_;
    std::condition_variable copyWake_;
    bool copierReady_ = false;  // the copier has read where the database stands
    bool stopping_ = false;
    std::thread copying_;
};

}  // namespace ulvo::server
