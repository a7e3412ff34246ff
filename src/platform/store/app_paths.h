// Where the program keeps its files: the persistent data folder and the config folder.
#pragma once

#include <filesystem>

namespace ulvo {

class AppPaths {
public:
    // $XDG_DATA_HOME/ulvo (or ~/.local/share/ulvo) unless overridden with --data-dir.
    static std::filesystem::path PersistentDataPath();
    // $XDG_CONFIG_HOME/ulvo (or ~/.config/ulvo); follows --data-dir when that is given.
    static std::filesystem::path ConfigPath();
    // Overrides both folders (the --data-dir flag); an empty path restores the defaults.
    static void SetDataDirOverride(const std::filesystem::path& dir);
};

}  // namespace ulvo
