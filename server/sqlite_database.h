// SQLite: one file in write-ahead-log mode shared by a pool of connections; writers wait for
// each other through the busy timeout.
#pragma once

#include <filesystem>
#include <memory>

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
    std::filesystem::path file_;
    ConnectionPool<SqliteConnection> pool_;
};

}  // namespace ulvo::server
