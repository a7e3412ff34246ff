// Names for files kept aside (a damaged save, a damaged database): never one that is taken.
#pragma once

#include <filesystem>
#include <string_view>

namespace ulvo {

// path + suffix, else path + suffix + ".1", ".2", ...: the first name nothing holds yet, so that
// keeping a file aside never replaces an earlier one. A name that cannot even be looked at ends
// the search; keeping the file under it then fails.
std::filesystem::path FreeAsideName(const std::filesystem::path& path, std::string_view suffix);

}  // namespace ulvo
