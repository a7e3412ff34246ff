// One game per data folder: an advisory lock on the folder's "ulvo.lock", held for the run, so
// that a second game never makes a second guest account, writes over the first one's saves or
// sweeps away its files in flight.
#pragma once

#include <filesystem>
#include <string>

namespace ulvo {

class DataFolderLock {
public:
    // The lock file inside the data folder.
    static constexpr const char* FILE_NAME = "ulvo.lock";

    enum class State {
        Held,         // this run holds the folder
        InUse,        // another process holds it
        Unavailable,  // no lock file can be made there (a read-only folder, a file in its place):
                      // nothing can be written there either, so the run goes on without one
    };

    // Takes the lock of folder (made when missing), without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    // Releases the lock.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }

private:
    [[maybe_unused]] int fd_ = -1;  // the lock file; the browser has none (the page holds a Web Lock)
    State state_ = State::Unavailable;
};

}  // namespace ulvo
