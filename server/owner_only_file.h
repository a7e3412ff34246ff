// Files of the server's database that only their owner may read.
#pragma once

#include <filesystem>

namespace ulvo::server {

// Creates file if it is missing and narrows it, and its -wal and -shm companions where they exist,
// to its owner (0600): they hold e-mails and the hashes of passwords and tokens. A file that
// cannot be opened is left to its opener to report.
void RestrictToOwner(const std::filesystem::path& file);

}  // namespace ulvo::server
