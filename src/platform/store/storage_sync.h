// Files of the persistent data folder written through to where they last: a no-op on the desktop,
// whose files are on disk; the browser keeps them in memory and writes them to IndexedDB when told.
#pragma once

#include <functional>

namespace ulvo {

class StorageSync {
public:
    // Called after a write in the persistent data folder (a save, the preferences, the
    // credentials, the embedded server's database); runs the installed writer, if any.
    static void FilesChanged();
    // The platform's writer (the web backend installs one); empty removes it.
    static void Install(std::function<void()> writer);
};

}  // namespace ulvo
