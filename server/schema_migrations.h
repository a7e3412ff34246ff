// The database schema as numbered versions, applied in order.
#pragma once

#include "server/database.h"

namespace ulvo::server {

class SchemaMigrations {
public:
    // The version this program's statements need.
    static int Latest();
    // The version the database holds (0 for an empty one).
    static int Current(Database& db);
    // Applies every missing version up to upTo, each in its own transaction; returns how many it
    // applied. An older upTo is for tests that upgrade a database of an earlier version.
    static int Apply(Database& db, int upTo = Latest());
};

}  // namespace ulvo::server
