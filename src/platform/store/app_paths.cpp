/*
 * Works out the data and config folders afresh on each call, with one process-wide override taking
 * precedence over the environment, and creates neither folder.
 */
#include "platform/store/app_paths.h"

#include <cstdlib>

namespace ulvo {
namespace {

std::filesystem::path g_override;

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // An empty variable counts as unset. Without HOME as well, the result is relative to the
    // working directory, such as ./.config/ulvo.
    if (const char* value = std::getenv(variable); value && *value) return std::filesystem::path(value) / "ulvo";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome / "ulvo";
}

}  // namespace

std::filesystem::path AppPaths::PersistentDataPath() {
    return g_override.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : g_override;
}

std::filesystem::path AppPaths::ConfigPath() {
    return g_override.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : g_override / "config";
}

void AppPaths::SetDataDirOverride(const std::filesystem::path& dir) { g_override = dir; }

}  // namespace ulvo
