#include "server/database.h"

#include <charconv>
#include <chrono>
#include <thread>

namespace ulvo::server {

const std::string& SqlRow::Text(size_t column) const {
    static const std::string empty;
    const auto& value = columns.at(column);
    return value ? *value : empty;
}

int64_t SqlRow::Int(size_t column) const {
    // NULL arrives here as empty text, which from_chars rejects, so it throws like other
    // non-numbers; so does trailing text, as in "12a".
    const std::string& text = Text(column);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw SqlError(SqlError::Kind::Other, "column " + std::to_string(column) + " is not an integer");
    }
    return value;
}

void Database::Transact(TransactionKind kind, const std::function<void(SqlSession&)>& work) {
    constexpr int ATTEMPTS = 8;
    bool reconnected = false;
    for (int attempt = 1;; ++attempt) {
        try {
            TransactOnce(kind, work);
            return;
        } catch (const SqlError& error) {
            // A connection that broke before anything was written (a restarted server, a primary
            // replaced by its standby): once more at once, on the fresh connection the pool opens.
            if (error.kind() == SqlError::Kind::Unavailable && !reconnected) {
                reconnected = true;
                continue;
            }
            if (error.kind() != SqlError::Kind::Retryable || attempt == ATTEMPTS) throw;
        }
        // Back off a little more each time, so that colliding transactions spread out.
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt * attempt));
    }
}

}  // namespace ulvo::server
