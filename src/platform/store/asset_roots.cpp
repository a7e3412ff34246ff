#include "platform/store/asset_roots.h"

#include <system_error>

namespace ulvo {
namespace {

// Set by the build for this file: ULVO_BUILD_DIR the build tree, ULVO_SOURCE_ASSETS the source
// tree's assets/ folder, ULVO_GENERATED_ASSETS the build's generated assets.
bool InBuildTree(const std::filesystem::path& programDir) {
    std::error_code ec;
    return std::filesystem::equivalent(programDir / "..", ULVO_BUILD_DIR, ec) && !ec;
}

}  // namespace

std::filesystem::path AssetRoots::ProgramDir(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

std::vector<std::filesystem::path> AssetRoots::For(const char* argv0, const std::filesystem::path& given) {
    const std::filesystem::path programDir = ProgramDir(argv0);
    if (InBuildTree(programDir)) {
        return {given.empty() ? std::filesystem::path(ULVO_SOURCE_ASSETS) : given,
                std::filesystem::path(ULVO_GENERATED_ASSETS)};
    }
    if (!given.empty()) return {given};
    return {(programDir / ".." / "share" / "ulvo" / "assets").lexically_normal()};
}

}  // namespace ulvo
