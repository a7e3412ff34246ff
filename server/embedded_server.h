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

namespace ulvo::server {

class ApiServer;

// What the start found of the database and did about it.
struct DatabaseRepair {
    enum class Outcome {
        Sound,     // as it was (or none yet)
        Restored,  // damaged: kept aside, and the server's last copy put in its place
        Fresh,     // damaged, and no sound copy: kept aside, and a new database begins
    };
    Outcome outcome = Outcome::Sound;
    std::filesystem::path keptAs;  // the damaged file's new name (never deleted)
    std::string problem;           // what SQLite said of it
};

class EmbeddedServer {
public:
    // The server's own copy of its database, beside it: dbFile + this.
    static constexpr const char* BACKUP_SUFFIX = ".backup";
    // The copy follows the writes at most this often (and once more when the server stops).
    static constexpr std::chrono::minutes BACKUP_INTERVAL{3};

    // Starts the server on 127.0.0.1 with an ephemeral port and SQLite at dbFile (created and
    // migrated). A database that PRAGMA quick_check finds damaged (or a file that is no database)
    // is kept aside under the first free name of dbFile + ".bad", ".bad.1", ..., and the copy of
    // BACKUP_SUFFIX takes its place when it checks, else a new one begins (Repair() says which).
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
