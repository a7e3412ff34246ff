// SQLite: one file in write-ahead-log mode shared by a pool of connections; writers wait for
// each other through the busy timeout.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "server/connection_pool.h"
#include "server/database.h"

namespace ulvo::server {

class SqliteConnection;

class SqliteDatabase : public Database {
public:
    // Opens (creating) the file; throws SqlError when it cannot.
    SqliteDatabase(std::filesystem::path file, size_t connections);
    ~SqliteDatabase() override;

    std::string_view EngineName() const override { return "sqlite"; }

protected:
    void TransactOnce(TransactionKind kind, const std::function<void(SqlSession&)>& work) override;

private:
    void CheckpointUntilStopped();
    void Checkpoint();

    std::filesystem::path file_;
    ConnectionPool<SqliteConnection> pool_;
    // The writers of this process take turns here rather than in SQLite's busy wait, whose
    // growing sleeps would stretch the slowest answers; other processes still meet the busy timeout.
    std::mutex writer_;
    // Copies the log back into the file in the background, so that no request waits on that
    // copy and its flush to disk (connections do not checkpoint by themselves). Where no thread
    // can start (the browser build), each write checkpoints after its commit instead.
    std::thread checkpointer_;
    std::mutex checkpointing_;
    std::condition_variable stopCheckpoints_;
    bool stopping_ = false;
    bool checkpointAfterWrites_ = false;
};

}  // namespace ulvo::server
