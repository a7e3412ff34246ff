// The first free name for a file kept aside.
#include "platform/store/aside_name.h"

#include <string>
#include <system_error>

namespace ulvo {

std::filesystem::path FreeAsideName(const std::filesystem::path& path, std::string_view suffix) {
    const std::string base = path.string() + std::string(suffix);
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found && !ec;
         ++n) {
        aside = base + "." + std::to_string(n);
    }
    return aside;
}

}  // namespace ulvo
