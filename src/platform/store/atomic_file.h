// Whole-file writes that never leave a half-written file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ulvo {

// Writes bytes to a temporary file beside path, flushes it to disk, then renames it over path,
// so path always holds either its previous content or the new one. The new file is readable and
// writable by its owner only (mode 0600 from its first byte). Creates missing folders.
// Returns false (leaving path untouched) on any failure, and then sets reason, when given, to
// what failed and why ("cannot replace PATH: Is a directory").
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* reason = nullptr);

}  // namespace ulvo
