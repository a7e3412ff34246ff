// Where the programs read their assets from.
#pragma once

#include <filesystem>
#include <vector>

namespace ulvo {

class AssetRoots {
public:
    // The folders to read assets from, the first holding a file winning:
    // - a development build (the program in its build tree) reads the source tree's assets/, so an
    //   edited file takes effect at the next start, and then the folder into which the build
    //   renders generated assets (audio);
    // - an installed program reads its own copy, share/ulvo/assets beside its bin/ folder.
    // A given folder (--assets DIR) replaces the source or installed folder; a development build
    // still adds its generated assets under it.
    static std::vector<std::filesystem::path> For(const char* argv0, const std::filesystem::path& given = {});

    // The folder holding the running program.
    static std::filesystem::path ProgramDir(const char* argv0);
};

}  // namespace ulvo
