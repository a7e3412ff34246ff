/*
 * Runs transactions on a SQLite file. TransactOnce lets one writing transaction through at a time,
 * borrows a connection from the pool and gives it to the caller's work between BEGIN and COMMIT,
 * rolling back on an exception. The work calls Run, which finds or prepares the statement, binds
 * the parameters and collects the rows as text. Commits go to the write-ahead log; a background
 * thread moves them into the database file, or the writers do so when that thread could not be
 * started.
 */
#include "server/sqlite_database.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <string>
#include <system_error>
#include <unordered_map>

#include "server/owner_only_file.h"

namespace ulvo::server {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
// SQLITE_BUSY. Unique violations are told apart only by the full code, so they need the extended
// codes the constructor turns on.
SqlError ErrorOf(sqlite3* db, int code, std::string_view doing) {
    const int primary = code & 0xff;
    auto kind = SqlError::Kind::Other;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = SqlError::Kind::Retryable;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        kind = SqlError::Kind::UniqueViolation;
    }
    return SqlError(kind, std::string(doing) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

}  // namespace

// One connection with its prepared statements, used by one thread at a time.
class SqliteConnection : public SqlSession {
public:
    explicit SqliteConnection(const std::filesystem::path& file) {
        const int code = sqlite3_open_v2(file.c_str(), &db_,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code != SQLITE_OK) {
            // The message belongs to the handle, which SQLite usually provides even when opening
            // fails, so it is copied into the error before the handle is closed.
            SqlError error = ErrorOf(db_, code, "opening " + file.string());
            sqlite3_close(db_);
            throw error;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
        Execute("PRAGMA journal_mode = WAL");
        // In WAL mode this syncs at checkpoints and not at each commit: a power loss may drop the
        // latest commits but does not corrupt the file.
        Execute("PRAGMA synchronous = NORMAL");
        // SQLite keeps this setting per connection, and the schema's ON DELETE CASCADE does
        // nothing without it.
        Execute("PRAGMA foreign_keys = ON");
        // Turns off the checkpoint a commit would otherwise run once the log is long enough, so
        // Checkpoint or TransactOnce has to do it, or the log keeps growing.
        Execute("PRAGMA wal_autocheckpoint = 0");
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() override {
        // Finalized first, because sqlite3_close refuses to close a connection that still has
        // statements.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    // A fixed statement without parameters or rows (transaction control, settings).
    void Execute(const char* sql) {
        const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) throw ErrorOf(db_, code, sql);
    }

    bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    // A local file does not go away under an open connection.
    bool Usable() const { return true; }

    SqlRows Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = Prepared(sql);
        Bind(statement, params);
        SqlRows rows;
        for (;;) {
            const int code = sqlite3_step(statement);
            if (code == SQLITE_DONE) break;
            if (code != SQLITE_ROW) {
                SqlError error = ErrorOf(db_, code, "running a statement");
                sqlite3_reset(statement);
                throw error;
            }
            rows.push_back(RowOf(statement));
        }
        // A statement must be reset before it can be bound again, and until then it may keep its
        // read lock; the error path above resets it too.
        sqlite3_reset(statement);
        return rows;
    }

private:
    // Statements are kept by their text until the connection closes, so values belong in params:
    // SQL with values written into it would add an entry for each one.
    sqlite3_stmt* Prepared(std::string_view sql) {
        auto found = statements_.find(std::string(sql));
        if (found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                            &statement, nullptr);
        if (code != SQLITE_OK) throw ErrorOf(db_, code, "preparing a statement");
        statements_.emplace(std::string(sql), statement);
        return statement;
    }

    // Parameters are named $1, $2, ...: bound by name, so a statement may use one twice.
    void Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params) {
        // Bindings survive a reset; without this, a parameter the caller leaves out would keep the
        // value of the previous run.
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(statement, name.c_str());
            if (index == 0) continue;
            int code = SQLITE_OK;
            if (const auto* number = std::get_if<int64_t>(&params[i])) {
                code = sqlite3_bind_int64(statement, index, *number);
            } else if (const auto* text = std::get_if<std::string>(&params[i])) {
                code =
                    sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            } else {
                code = sqlite3_bind_null(statement, index);
            }
            if (code != SQLITE_OK) throw ErrorOf(db_, code, "binding " + name);
        }
    }

    // Integers come back as text too, 42 as "42", and NULL as an empty column. The text is fetched
    // before its byte count, because the conversion to text can change that count.
    static SqlRow RowOf(sqlite3_stmt* statement) {
        SqlRow row;
        const int count = sqlite3_column_count(statement);
        row.columns.reserve(static_cast<size_t>(count));
        for (int column = 0; column < count; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            if (text == nullptr) {
                row.columns.emplace_back();
            } else {
                row.columns.emplace_back(
                    std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))));
            }
        }
        return row;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

SqliteDatabase::SqliteDatabase(std::filesystem::path file, size_t connections)
    : file_(std::move(file)), pool_(connections, [this] { return std::make_unique<SqliteConnection>(file_); }) {
    RestrictToOwner(file_);
    // Open one connection now, so that a bad path fails at start rather than at the first request.
    auto first = pool_.Borrow();
    try {
        checkpointer_ = std::thread([this] { CheckpointUntilStopped(); });
    } catch (const std::system_error&) {
        checkpointAfterWrites_ = true;
    }
}

// The wait gives up the mutex, but Checkpoint runs with it held, so the destructor cannot set
// stopping_ until a running checkpoint has ended.
void SqliteDatabase::CheckpointUntilStopped() {
    constexpr auto INTERVAL = std::chrono::milliseconds(500);
    std::unique_lock lock(checkpointing_);
    while (!stopCheckpoints_.wait_for(lock, INTERVAL, [this] { return stopping_; })) Checkpoint();
}

void SqliteDatabase::Checkpoint() {
    try {
        pool_.Borrow()->Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const SqlError&) {
        // A busy or failing checkpoint is tried again at the next one.
    }
}

SqliteDatabase::~SqliteDatabase() {
    {
        // Set under the mutex, or the thread could test stopping_, miss the notification and sleep
        // out its interval. The join must come before the members go, as the thread uses pool_.
        std::lock_guard lock(checkpointing_);
        stopping_ = true;
    }
    stopCheckpoints_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
}

void SqliteDatabase::TransactOnce(TransactionKind kind, const std::function<void(SqlSession&)>& work) {
    std::unique_lock<std::mutex> writing;
    const bool writes = kind != TransactionKind::Read;
    // Taken before a connection is borrowed, so that writers waiting their turn do not hold
    // connections readers could use.
    if (writes) writing = std::unique_lock(writer_);
    auto connection = pool_.Borrow();
    // A writer takes the write lock up front, so that two writers never deadlock upgrading reads.
    connection->Execute(writes ? "BEGIN IMMEDIATE" : "BEGIN");
    // BEGIN stays outside the try: when it fails, there is no transaction to roll back. A failing
    // COMMIT is inside and gets the rollback.
    try {
        work(*connection);
        connection->Execute("COMMIT");
        if (writes && checkpointAfterWrites_) {
            try {
                connection->Execute("PRAGMA wal_checkpoint(PASSIVE)");
            } catch (const SqlError&) {
                // The commit stands; the next write checkpoints again.
            }
        }
    } catch (...) {
        try {
            // A failed statement may have ended the transaction already.
            if (connection->InTransaction()) connection->Execute("ROLLBACK");
        } catch (const SqlError&) {
            // The transaction may still be open here, and the next borrower's BEGIN would fail
            // inside it.
            connection.Discard();
        }
        throw;
    }
}

}  // namespace ulvo::server
