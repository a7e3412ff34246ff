// The data folder's lock in the browser: every tab of the page's origin shares one storage, so the
// page takes a Web Lock of that name before the game starts (page.js) and holds it while it lives;
// this reads what the page was granted. The browser releases it however the page goes away.
#include "app/data_folder_lock.h"

#include <emscripten.h>

namespace ulvo {
namespace {

// 0: the page holds the lock; 1: another tab holds it; 2: the browser has no Web Locks. (== as
// the body is C++ tokens to the formatter, which splits ===.)
EM_JS(int, PageFolderLock, (), {
    var state = Module.ulvoFolderLock;
    return state == 'held' ? 0 : (state == 'in-use' ? 1 : 2);
});

}  // namespace

// One data folder per origin: the folder's name adds nothing to the page's lock.
DataFolderLock::DataFolderLock(const std::filesystem::path& /*folder*/) {
    switch (PageFolderLock()) {
        case 0: state_ = State::Held; break;
        case 1: state_ = State::InUse; break;
        default: state_ = State::Unavailable; break;
    }
}

// The page's lock outlives the game's run: it goes with the page.
DataFolderLock::~DataFolderLock() = default;

}  // namespace ulvo
