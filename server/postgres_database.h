// PostgreSQL through libpq, for many players: a pool of connections per process, statements
// prepared once per connection. The statements stay within what PostgreSQL-wire distributed SQL
// engines accept, and a serialization failure or deadlock makes Transact run the work again. A
// connection that broke (a restart, a failover to the standby) is replaced before it is lent, and
// a transaction it failed before any write runs once more on a fresh one.
#pragma once

#include <memory>
#include <string>

#include "server/connection_pool.h"
#include "server/database.h"

namespace ulvo::server {

class PostgresConnection;

class PostgresDatabase : public Database {
public:
    // url: a libpq connection string or "postgres://" URI (several hosts and
    // target_session_attrs=read-write follow whichever is the primary). Connects on first use: a
    // server that cannot be reached makes Transact throw SqlError::Kind::Unavailable.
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
