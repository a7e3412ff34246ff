/*
 * Replaces a file by way of a temporary one. WriteFileAtomically fills and flushes a new file in
 * the target's folder, renames it over the target, then flushes the folder and tells StorageSync.
 * The order matters: renaming before the flush could leave an empty file after a power cut.
 */
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/store/storage_sync.h"

namespace ulvo {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal before the first byte is no failure; after a short write the loop goes on with
        // the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* reason) {
    const auto fail = [reason](const std::string& what, int error) {
        if (reason) *reason = what + ": " + std::generic_category().message(error);
        return false;
    };
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder.string(), ec.value());

    // In the same folder, since rename cannot cross file systems; mkstemp puts the real name into
    // temp.
    std::string temp = (folder / fmt::format(".{}.XXXXXX", path.filename().string())).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot create a file in " + folder.string(), errno);
    int error = 0;
    // A write that returns 0 need not set errno; the cleared value is then reported as EIO.
    errno = 0;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno ? errno : EIO;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        // The temporary file is gone: the file the caller asked for is the one to name.
        return fail("cannot write " + path.string(), error);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace " + path.string(), error);
    }
    // Past the rename the call succeeds even if the folder cannot be flushed.
    SyncFolder(folder);
    StorageSync::FilesChanged();
    return true;
}

}  // namespace ulvo
