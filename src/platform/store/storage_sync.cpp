/*
 * Forwards change notices to one process-wide writer; while none is installed, a notice does
 * nothing.
 */
#include "platform/store/storage_sync.h"

#include <utility>

namespace ulvo {
namespace {

std::function<void()> g_writer;

}  // namespace

void StorageSync::FilesChanged() {
    if (g_writer) g_writer();
}

void StorageSync::Install(std::function<void()> writer) { g_writer = std::move(writer); }

}  // namespace ulvo
