/*
 * Runs statements on PostgreSQL through libpq, on connections taken from a pool. TransactOnce
 * borrows one connection per attempt and hands it to the work as its SqlSession; the connection
 * prepares each statement on first use and remembers it. Check turns a failed statement into an
 * SqlError, whose kind tells Transact whether to try again.
 */
#include "server/postgres_database.h"

#include <libpq-fe.h>

#include <unordered_map>

namespace ulvo::server {
namespace {

// libpq results must be freed with PQclear; holding them this way frees them also when Check
// throws.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Goes by the SQLSTATE code, since message texts change with the server's language. Without a
// result or a code, as when the connection is lost, the kind is Other and the work is not run
// again.
SqlError::Kind KindOf(const PGresult* result) {
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state == nullptr) return SqlError::Kind::Other;
    const std::string_view code(state);
    // serialization_failure, deadlock_detected
    if (code == "40001" || code == "40P01") return SqlError::Kind::Retryable;
    // unique_violation, kept apart so that callers can tell a duplicate key from other failures.
    if (code == "23505") return SqlError::Kind::UniqueViolation;
    return SqlError::Kind::Other;
}

}  // namespace

// One connection with its prepared statements, used by one thread at a time.
class PostgresConnection : public SqlSession {
public:
    explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message lives inside the connection object, so it is copied into the error
            // before PQfinish frees it. That call is needed here because the destructor does not
            // run when the constructor throws.
            SqlError error(SqlError::Kind::Other, std::string("connecting to PostgreSQL: ") + PQerrorMessage(conn_));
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

    bool Broken() const { return PQstatus(conn_) != CONNECTION_OK; }

    // A fixed statement without parameters or rows (transaction control).
    void Execute(const char* sql) { Check(Result(PQexec(conn_, sql)), sql); }

    SqlRows Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        const std::string& name = Prepared(sql);
        // Owns the digits that values points to, and has its full size from the start so that the
        // strings never move. String parameters are pointed to in place, and a null one keeps its
        // null pointer, which libpq sends as NULL: 7, nullptr, "a" go out as "7", NULL, "a".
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
        // The null lengths and formats mean that the parameters are text, and the final 0 asks for
        // text results, which RowsOf relies on.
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

    void Check(const Result& result, std::string_view doing) const {
        // libpq returns no result when it runs out of memory or cannot send the command; that
        // counts as a fatal error, and the message then comes from the connection.
        const ExecStatusType status = result != nullptr ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        // The primary message only: the detail lines may quote the values of a row.
        const char* primary = result != nullptr ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        throw SqlError(KindOf(result.get()),
                       std::string(doing) + ": " + (primary != nullptr ? primary : PQerrorMessage(conn_)));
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
    // SQL text to statement name. Prepared statements belong to one server session, so the map
    // cannot be shared between connections.
    std::unordered_map<std::string, std::string> statements_;
};

PostgresDatabase::PostgresDatabase(std::string url, size_t connections)
    : url_(std::move(url)), pool_(connections, [this] { return std::make_unique<PostgresConnection>(url_); }) {
    // Makes a wrong URL or an unreachable server fail here, at startup, and not in the first
    // request.
    auto first = pool_.Borrow();
}

// Defined here because destroying pooled connections needs the complete PostgresConnection type.
PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::TransactOnce(TransactionKind kind, const std::function<void(SqlSession&)>& work) {
    auto connection = pool_.Borrow();
    // Reads need no transaction of their own: under READ COMMITTED each statement takes its own
    // snapshot inside one as well. Neither does a single write.
    const bool explicitTransaction = kind == TransactionKind::Write;
    try {
        if (explicitTransaction) connection->Execute("BEGIN");
        work(*connection);
        // Inside the try because COMMIT itself can report a serialization failure, which must
        // reach Transact like one from a statement.
        if (explicitTransaction) connection->Execute("COMMIT");
    } catch (...) {
        if (explicitTransaction) {
            try {
                // A failure here is swallowed so that the throw below passes on the original
                // error, whose kind decides about a retry.
                connection->Execute("ROLLBACK");
            } catch (const SqlError&) {
                // The connection is checked just below.
            }
        }
        // A lost connection must not go back to the pool, where a later attempt would borrow it.
        if (connection->Broken()) connection.Discard();
        throw;
    }
}

}  // namespace ulvo::server
