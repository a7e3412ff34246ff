// The embedded server's SQLite database, looked after for one player on this machine: checked at
// start, kept aside when damaged (its last copy restored when there is a sound one), and copied
// while the server runs. The desktop's loopback server and the browser's in-process one share it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "server/server_settings.h"

namespace ulvo::server {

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

class EmbeddedDatabase {
public:
    // The server's own copy of its database, beside it: dbFile + this.
    static constexpr const char* BACKUP_SUFFIX = ".backup";
    // The copy follows the writes at most this often (and once more when the server stops).
    static constexpr std::chrono::minutes BACKUP_INTERVAL{3};

    // The settings of a server for one player with its database at dbFile (no request log, the
    // player's own save taken over); debugRewards grants the developer's credits.
    static ServerSettings Settings(const std::filesystem::path& dbFile, bool debugRewards);
    // Checks the database before a server opens it. One that PRAGMA quick_check finds damaged (or
    // a file that is no database) is kept aside under the first free name of dbFile + ".bad",
    // ".bad.1", ..., and the copy of BACKUP_SUFFIX takes its place when it checks, else a new one
    // begins. Throws when the damaged file cannot be kept aside: it must never be lost.
    static DatabaseRepair CheckAndRepair(const std::filesystem::path& dbFile);
    // Copies the database into its BACKUP_SUFFIX copy; false (logged) when it could not.
    static bool Copy(const std::filesystem::path& dbFile);
};

}  // namespace ulvo::server
