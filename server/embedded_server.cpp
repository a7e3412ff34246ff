// The embedded server: the server library on loopback, and the thread that keeps its database copied.
#include "server/embedded_server.h"

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>

#include "server/api_server.h"

namespace ulvo::server {
namespace {

// How often the copier looks whether the database changed.
constexpr std::chrono::seconds LOOK_EVERY{1};

ServerSettings EmbeddedSettings(const std::filesystem::path& dbFile, bool debugRewards) {
    ServerSettings settings = EmbeddedDatabase::Settings(dbFile, debugRewards);
    settings.listen = "127.0.0.1:0";
    // One player: a few threads, idle connections closed soon so that stopping does not wait on them.
    settings.threads = 4;
    settings.keepAliveSeconds = 1;
    return settings;
}

// The database's change counter as one connection sees it: it moves whenever another commits.
class ChangeCounter {
public:
    explicit ChangeCounter(const std::filesystem::path& dbFile) {
        if (sqlite3_open_v2(dbFile.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~ChangeCounter() { sqlite3_close(db_); }
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

    // The current value; -1 when it cannot be read.
    int64_t Read() const {
        sqlite3_stmt* statement = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &statement, nullptr) != SQLITE_OK) return -1;
        const int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(const std::filesystem::path& dbFile, std::string* error,
                                                      bool debugRewards) {
    try {
        if (dbFile.has_parent_path()) std::filesystem::create_directories(dbFile.parent_path());
        DatabaseRepair repair = EmbeddedDatabase::CheckAndRepair(dbFile);
        auto server = std::make_unique<ApiServer>(EmbeddedSettings(dbFile, debugRewards));
        const int port = server->Bind();
        return std::unique_ptr<EmbeddedServer>(new EmbeddedServer(std::move(server), port, dbFile, std::move(repair)));
    } catch (const std::exception& failure) {
        if (error != nullptr) *error = failure.what();
        return nullptr;
    }
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<ApiServer> server, int port, std::filesystem::path dbFile,
                               DatabaseRepair repair)
    : server_(std::move(server)), port_(port), dbFile_(std::move(dbFile)), repair_(std::move(repair)) {
    // The copier learns where the database stands before the first request can change it.
    copying_ = std::thread([this] { KeepCopies(); });
    {
        std::unique_lock lock(copyMutex_);
        copyWake_.wait(lock, [this] { return copierReady_; });
    }
    serving_ = std::thread([this] {
        server_->Serve();
        finished_ = true;
    });
    // The port is bound already, so connections queue meanwhile; waiting here only makes sure
    // that the destructor's stop reaches a running server.
    while (!server_->Serving() && !finished_) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

EmbeddedServer::~EmbeddedServer() {
    server_->Stop();
    serving_.join();
    {
        const std::lock_guard lock(copyMutex_);
        stopping_ = true;
    }
    copyWake_.notify_all();
    copying_.join();
}

void EmbeddedServer::KeepCopies() {
    const ChangeCounter changes(dbFile_);
    int64_t copied = changes.Read();
    std::chrono::steady_clock::time_point lastCopy{};
    bool copiedThisRun = false;
    const auto copy = [&](int64_t version) {
        if (EmbeddedDatabase::Copy(dbFile_)) copied = version;
        lastCopy = std::chrono::steady_clock::now();
        copiedThisRun = true;
    };
    std::unique_lock lock(copyMutex_);
    copierReady_ = true;
    copyWake_.notify_all();
    while (!copyWake_.wait_for(lock, LOOK_EVERY, [this] { return stopping_; })) {
        const int64_t version = changes.Read();
        const bool due = !copiedThisRun || std::chrono::steady_clock::now() - lastCopy >= BACKUP_INTERVAL;
        if (version != copied && version >= 0 && due) copy(version);
    }
    // The last writes of the run are in the copy too.
    if (const int64_t version = changes.Read(); version != copied && version >= 0) copy(version);
}

std::string EmbeddedServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace ulvo::server
