// The credentials file in the persistent data folder: where the credential store keeps secrets when
// no keyring runs (and, in the browser, always: the data folder is the browser's storage).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ulvo {

class CredentialFile {
public:
    // Stores secret under key; false (logged) when the file cannot be written.
    static bool Store(const std::string& key, std::string_view secret);
    // The secret under key; the empty text when there is none (or the file is missing or damaged).
    static std::string Get(const std::string& key);
    // Removes key; true when it is not there (any more). False (logged) on a failed write.
    static bool Erase(const std::string& key);
    // The persistent data folder + "/credentials.json", mode 0600.
    static std::filesystem::path Path();
};

}  // namespace ulvo
