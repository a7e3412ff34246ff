// PostgreSQL through libpq, for many players: a pool of connections per process, statements
// prepared once per connection. The statements stay within what PostgreSQL-wire distributed SQL
// engines accept, and a serialization failure or deadlock makes Transact run the work again.
#pragma once

#include <memory>
#include <string>

#include "server/connection_pool.h"
#include "server/database.h"

namespace ulvo::server {

class PostgresConnection;

class PostgresDatabase : public Database {
public:
    // url: a libpq connection string or "postgres://" URI. Connects once now; throws SqlError
    // when it cannot.
    PostgresDatabase(std::string url, size_t connections);
    ~PostgresDatabase() override;

    std::string_view EngineName() const override { return "postgres"; }

protected:
    void TransactOnce(TransactionKind kind, const std::function<void(SqlSession&)>& work) override;

private:
    std::string url_;
    ConnectionPool<PostgresConnection> pool_;
};

}  // namespace ulvo::server
