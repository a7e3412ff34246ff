// The embedded server's database: its settings, its check and repair at start, and its copy.
#include "server/embedded_database.h"

#include <system_error>

#include "platform/core/platform_log.h"
#include "platform/store/aside_name.h"
#include "server/sqlite_health.h"

namespace ulvo::server {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path named = file;
    named += std::string(suffix);
    return named;
}

// Moves a damaged database aside with its write-ahead log (which belongs to it); the shared-memory
// index is only a cache of that log. Throws when it cannot: the damaged file must never be lost.
std::filesystem::path KeepAside(const std::filesystem::path& dbFile) {
    std::filesystem::path aside = FreeAsideName(dbFile, ".bad");
    std::filesystem::rename(dbFile, aside);
    std::error_code ec;
    if (std::filesystem::exists(WithSuffix(dbFile, "-wal"), ec))
        std::filesystem::rename(WithSuffix(dbFile, "-wal"), WithSuffix(aside, "-wal"));
    std::filesystem::remove(WithSuffix(dbFile, "-shm"), ec);
    return aside;
}

}  // namespace

ServerSettings EmbeddedDatabase::Settings(const std::filesystem::path& dbFile, bool debugRewards) {
    ServerSettings settings;
    settings.debugRewards = debugRewards;
    // The player's own save file and this server are on one machine: a record switched to the
    // server is taken over.
    settings.acceptImports = true;
    settings.db = dbFile.string();
    settings.logRequests = false;
    return settings;
}

DatabaseRepair EmbeddedDatabase::CheckAndRepair(const std::filesystem::path& dbFile) {
    DatabaseRepair repair;
    const SqliteHealth::Verdict verdict = SqliteHealth::Check(dbFile);
    if (!verdict.damaged) return repair;
    repair.problem = verdict.problem;
    repair.keptAs = KeepAside(dbFile);
    const std::filesystem::path backup = WithSuffix(dbFile, BACKUP_SUFFIX);
    const SqliteHealth::Verdict copy = SqliteHealth::Check(backup);
    std::error_code ec;
    if (std::filesystem::is_regular_file(backup, ec) && !copy.damaged && copy.problem.empty() &&
        std::filesystem::copy_file(backup, dbFile, ec) && !ec) {
        repair.outcome = DatabaseRepair::Outcome::Restored;
    } else {
        std::filesystem::remove(dbFile, ec);
        repair.outcome = DatabaseRepair::Outcome::Fresh;
    }
    PlatformLog::Write(
        LogSeverity::Warning,
        "the game server's database " + dbFile.string() + " is damaged (" + repair.problem + "); kept as " +
            repair.keptAs.string() +
            (repair.outcome == DatabaseRepair::Outcome::Restored ? ", its copy restored" : ", a new one begins"));
    return repair;
}

bool EmbeddedDatabase::Copy(const std::filesystem::path& dbFile) {
    std::string why;
    if (SqliteHealth::Backup(dbFile, WithSuffix(dbFile, BACKUP_SUFFIX), why)) return true;
    PlatformLog::Write(LogSeverity::Warning, "the game server's database could not be copied: " + why);
    return false;
}

}  // namespace ulvo::server
