// The server's database in the browser: SQLite only, in the data folder on the browser's storage;
// a page cannot reach PostgreSQL.
#include <stdexcept>

#include "server/open_database.h"
#include "server/sqlite_database.h"

namespace ulvo::server {

bool IsPostgresUrl(const std::string& url) {
    return url.starts_with("postgres://") || url.starts_with("postgresql://");
}

std::unique_ptr<Database> OpenDatabase(const std::string& url, size_t connections) {
    if (IsPostgresUrl(url)) throw std::runtime_error("PostgreSQL cannot be used from the browser build");
    constexpr std::string_view SQLITE_PREFIX = "sqlite:";
    const std::string file = url.starts_with(SQLITE_PREFIX) ? url.substr(SQLITE_PREFIX.size()) : url;
    return std::make_unique<SqliteDatabase>(file, connections);
}

}  // namespace ulvo::server
