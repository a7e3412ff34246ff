// quick_check and the online backup through SQLite's C interface, on connections of their own.
#include "server/sqlite_health.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>
#include <vector>

namespace ulvo::server {
namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// A connection to file without creating it; null, with the code and message, when it cannot open.
Connection Open(const std::filesystem::path& file, int flags, int& code, std::string& message) {
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, so the handle gets its owner
    // before the code is looked at, and the early return closes it too.
    Connection connection(db, &sqlite3_close);
    if (code != SQLITE_OK) {
        // The text belongs to the handle, so it is copied out before the return closes it. The
        // handle is null only when SQLite had no memory for one.
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return Connection(nullptr, &sqlite3_close);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    return connection;
}

// The primary codes by which SQLite says the file itself is damaged.
bool IsDamage(int code) {
    // An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

SqliteHealth::Verdict SqliteHealth::Check(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    int code = SQLITE_OK;
    std::string message;
    const Connection db = Open(file, SQLITE_OPEN_READWRITE, code, message);
    if (!db) return {IsDamage(code), message};
    std::vector<std::string> rows;
    char* error = nullptr;
    code = sqlite3_exec(
        db.get(), "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            // A lambda without captures can serve as the C callback, so the rows come in through
            // the void pointer. Returning 0 lets the query go on.
            static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
            return 0;
        },
        &rows, &error);
    if (code != SQLITE_OK) {
        // The verdict copies the text before it is freed. A busy database ends here with a problem
        // but damaged false.
        Verdict verdict{IsDamage(code), error ? error : sqlite3_errstr(code)};
        sqlite3_free(error);
        return verdict;
    }
    // A sound file gives the single row "ok"; otherwise the rows are findings, of which the first
    // is reported.
    if (rows.size() == 1 && rows[0] == "ok") return {};
    return {true, rows.empty() ? "quick_check gave no answer" : rows[0]};
}

bool SqliteHealth::Backup(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    std::filesystem::path fresh = to;
    fresh += "-new";
    std::error_code ec;
    std::filesystem::remove(fresh, ec);
    int code = SQLITE_OK;
    {
        // The braces close both connections before the copy is checked and renamed.
        const Connection source = Open(from, SQLITE_OPEN_READONLY, code, why);
        if (!source) return false;
        const Connection target = Open(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code, why);
        if (!target) return false;
        sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
        if (!backup) {
            why = sqlite3_errmsg(target.get());
            return false;
        }
        // -1 copies all pages in one step, so success is SQLITE_DONE and not SQLITE_OK.
        code = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (code != SQLITE_DONE) {
            why = sqlite3_errstr(code);
            std::filesystem::remove(fresh, ec);
            return false;
        }
    }
    // A copy of a database that went bad while it ran must not replace the last good one.
    if (const Verdict verdict = Check(fresh); verdict.damaged || !verdict.problem.empty()) {
        why = "the copy does not check: " + verdict.problem;
        std::filesystem::remove(fresh, ec);
        return false;
    }
    std::filesystem::rename(fresh, to, ec);
    if (ec) {
        why = "cannot replace " + to.string() + ": " + ec.message();
        // This call overwrites ec, so the reason is put together first.
        std::filesystem::remove(fresh, ec);
        return false;
    }
    return true;
}

}  // namespace ulvo::server
