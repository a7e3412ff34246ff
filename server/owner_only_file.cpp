// Files of the server's database that only their owner may read.
#include "server/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace ulvo::server {

// SQLite gives the -wal and -shm files it creates the database file's mode; older ones are
// narrowed too.
void RestrictToOwner(const std::filesystem::path& file) {
    constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, OWNER_ONLY);
    if (fd < 0) return;
    fchmod(fd, OWNER_ONLY);
    close(fd);
    for (const char* companion : {"-wal", "-shm"}) chmod((file.string() + companion).c_str(), OWNER_ONLY);
}

}  // namespace ulvo::server
