#include "server/postgres_database.h"

#include <libpq-fe.h>
#include <poll.h>

#include <unordered_map>

namespace ulvo::server {
namespace {

// libpq results must be freed with PQclear; holding them this way frees them also when Check
// throws.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

SqlError::Kind KindOf(std::string_view state) {
    // serialization_failure, deadlock_detected
    if (state == "40001" || state == "40P01") return SqlError::Kind::Retryable;
    if (state == "23505") return SqlError::Kind::UniqueViolation;
    return SqlError::Kind::Other;
}

// Errors the server answers when it cannot serve this connection: a standby's refusal to write
// (read_only_sql_transaction), a shutdown or crash, a server still starting, a connection fault.
// The statement did not run, so nothing of it was written.
bool MeansUnavailable(std::string_view state) {
    return state == "25006" || state.starts_with("57P") || state.starts_with("08");
}

// Whether a statement only reads: ours that read all begin with SELECT.
bool IsRead(std::string_view sql) {
    constexpr std::string_view SELECT = "SELECT ";
    return sql.size() >= SELECT.size() && sql.substr(0, SELECT.size()) == SELECT;
}

const char* BeginStatement(TransactionKind kind) {
    switch (kind) {
        // One snapshot for every statement of a read, so that it never mixes the state before and
        // after a concurrent write; a read-only transaction at this level never fails to serialize.
        case TransactionKind::Read: return "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
        case TransactionKind::Write: return "BEGIN";
        // A single write needs no transaction of its own: its reads come before it and nothing
        // else has to commit with it, which saves the round trips of BEGIN and COMMIT.
        case TransactionKind::SingleWrite: return nullptr;
    }
    return nullptr;
}

}  // namespace

// One connection with its prepared statements, used by one thread at a time.
class PostgresConnection : public SqlSession {
public:
    explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            SqlError error(SqlError::Kind::Unavailable,
                           std::string("connecting to PostgreSQL: ") + PQerrorMessage(conn_));
            PQfinish(conn_);
            throw error;
        }
        // Notices ("already exists, skipping") are not the request log's business.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;
    ~PostgresConnection() override { PQfinish(conn_); }

    // False once the connection broke or reached a server that cannot serve it. An idle
    // connection hears from the server only when the server ends it (a restart, a failover, an
    // administrator): its farewell and the end of the stream wait on the socket, so anything
    // readable there means it is gone.
    bool Usable() const {
        if (unusable_ || PQstatus(conn_) != CONNECTION_OK) return false;
        pollfd socket{PQsocket(conn_), POLLIN, 0};
        return poll(&socket, 1, 0) == 0;
    }

    // Starts a transaction of that kind (none for a single write).
    void Begin(TransactionKind kind) {
        inTransaction_ = false;
        writeSent_ = false;
        if (const char* begin = BeginStatement(kind)) {
            Execute(begin);
            inTransaction_ = true;
        }
    }
    // Commits what Begin started, or nothing after a single write.
    void Commit() {
        if (!inTransaction_) return;
        // From here on the outcome of a broken connection is unknown: the commit may have landed.
        writeSent_ = true;
        Execute("COMMIT");
        inTransaction_ = false;
    }
    // After a failure: rolls back what Begin started, when the connection can still say so.
    void RollBack() {
        if (!inTransaction_ || unusable_) return;
        inTransaction_ = false;
        try {
            Execute("ROLLBACK");
        } catch (const SqlError&) {
            // The failure is reported by the caller; the connection is checked before its next use.
        }
    }

    SqlRows Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        const std::string& name = Prepared(sql);
        // Outside a transaction a write commits by itself, so once it is sent a broken connection
        // leaves its outcome unknown.
        if (!inTransaction_ && !IsRead(sql)) writeSent_ = true;
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (const auto* number = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*number);
                values[i] = texts[i].c_str();
            } else if (const auto* text = std::get_if<std::string>(&params[i])) {
                values[i] = text->c_str();
            }
        }
        Result result(
            PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
        Check(result, "running a statement");
        return RowsOf(result.get());
    }

private:
    // Names come from the map's size: s0, s1, s2. They stay unique because entries are never
    // removed. The SQL text is the key, so values belong in parameters; written into the text,
    // each new value would add another statement.
    const std::string& Prepared(std::string_view sql) {
        auto found = statements_.find(std::string(sql));
        if (found != statements_.end()) return found->second;
        std::string name = "s" + std::to_string(statements_.size());
        // Entered in the map only once the server has accepted it, so a failed prepare is tried
        // afresh next time. Prepared statements survive a rollback, so the map stays right after a
        // failed transaction.
        Check(Result(PQprepare(conn_, name.c_str(), std::string(sql).c_str(), 0, nullptr)), "preparing a statement");
        return statements_.emplace(std::string(sql), std::move(name)).first->second;
    }

    // A fixed statement without parameters or rows (transaction control).
    void Execute(const char* sql) { Check(Result(PQexec(conn_, sql)), sql); }

    void Check(const Result& result, std::string_view doing) {
        const ExecStatusType status = result != nullptr ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        // The primary message only: the detail lines may quote the values of a row.
        const char* primary = result != nullptr ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const std::string message = std::string(doing) + ": " + (primary != nullptr ? primary : PQerrorMessage(conn_));
        const char* state = result != nullptr ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The connection broke with no answer: nothing was written unless a write was sent.
            unusable_ = true;
            throw SqlError(writeSent_ ? SqlError::Kind::Other : SqlError::Kind::Unavailable, message);
        }
        if (state != nullptr && MeansUnavailable(state)) {
            unusable_ = true;
            throw SqlError(SqlError::Kind::Unavailable, message);
        }
        throw SqlError(state != nullptr ? KindOf(state) : SqlError::Kind::Other, message);
    }

    // Copies the values out, so the rows stay valid after the PGresult is freed.
    static SqlRows RowsOf(const PGresult* result) {
        const int count = PQntuples(result);
        const int width = PQnfields(result);
        SqlRows rows(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            auto& columns = rows[static_cast<size_t>(r)].columns;
            columns.reserve(static_cast<size_t>(width));
            for (int c = 0; c < width; ++c) {
                // PQgetvalue gives an empty string for NULL as well, so this test is what keeps
                // the two apart.
                if (PQgetisnull(result, r, c) != 0) {
                    columns.emplace_back();
                } else {
                    columns.emplace_back(
                        std::string(PQgetvalue(result, r, c), static_cast<size_t>(PQgetlength(result, r, c))));
                }
            }
        }
        return rows;
    }

    PGconn* conn_;
    std::unordered_map<std::string, std::string> statements_;
    bool inTransaction_ = false;  // Begin sent BEGIN and neither COMMIT nor ROLLBACK followed
    bool writeSent_ = false;      // something that may have committed reached the server
    bool unusable_ = false;
};

PostgresDatabase::PostgresDatabase(std::string url, size_t connections)
    : url_(std::move(url)), pool_(connections, [this] { return std::make_unique<PostgresConnection>(url_); }) {}

// Defined here because destroying pooled connections needs the complete PostgresConnection type.
PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::TransactOnce(TransactionKind kind, const std::function<void(SqlSession&)>& work) {
    auto connection = pool_.Borrow();
    try {
        connection->Begin(kind);
        work(*connection);
        connection->Commit();
    } catch (...) {
        connection->RollBack();
        if (!connection->Usable()) connection.Discard();
        throw;
    }
}

}  // namespace ulvo::server
