// Opens the engine a --db value names: "postgres://..." or "postgresql://..." PostgreSQL, anything
// else a SQLite file ("sqlite:" in front is allowed).
#pragma once

#include <memory>
#include <string>

#include "server/database.h"

namespace ulvo::server {

bool IsPostgresUrl(const std::string& url);
// Throws SqlError when the database cannot be opened.
std::unique_ptr<Database> OpenDatabase(const std::string& url, size_t connections);

}  // namespace ulvo::server
