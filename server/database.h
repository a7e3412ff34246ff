// The storage engines behind one small interface: prepared statements run inside transactions
// that are retried when the engine reports a serialization failure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ulvo::server {

// A statement parameter. Statements number their parameters $1, $2, ... in both engines.
using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;

// One result row, each column as text (nothing for NULL).
struct SqlRow {
    std::vector<std::optional<std::string>> columns;

    const std::string& Text(size_t column) const;
    int64_t Int(size_t column) const;
};

using SqlRows = std::vector<SqlRow>;

// A failed statement or connection. Retryable ones (serialization failures, deadlocks, a busy
// database) make Transact run the work again; so does an Unavailable one, once.
class SqlError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Retryable,
        UniqueViolation,
        // The connection failed or broke, or the server takes no writes (a standby), before any
        // write of this transaction could have reached it: nothing was written, and the work may
        // run again on another connection.
        Unavailable,
    };
    SqlError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The statements of one transaction, on one connection.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    // Runs a statement (prepared once per connection and kept) and returns its rows.
    virtual SqlRows Run(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
};

enum class TransactionKind {
    Read,   // reads only, all from one snapshot
    Write,  // reads and writes that commit together
    // Reads, then one write: nothing needs committing together, so an engine may run each
    // statement as its own transaction and save the round trips of BEGIN and COMMIT.
    SingleWrite,
};

class Database {
public:
    virtual ~Database() = default;

    // Runs work in one transaction on a pooled connection and commits it. On a retryable failure
    // the transaction is rolled back and work runs again (a few times), and on an unavailable
    // connection once more on a fresh one, so work must keep its effects inside the session until
    // it returns. Other failures roll back and throw SqlError.
    void Transact(TransactionKind kind, const std::function<void(SqlSession&)>& work);

    // "sqlite" or "postgres", for messages.
    virtual std::string_view EngineName() const = 0;

protected:
    // One attempt: begin, work, commit; rolls back and rethrows on any failure.
    virtual void TransactOnce(TransactionKind kind, const std::function<void(SqlSession&)>& work) = 0;
};

}  // namespace ulvo::server
