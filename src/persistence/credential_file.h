// The credentials file in the persistent data folder: where the credential store keeps secrets when
// no keyring runs (and, in the browser, always: the data folder is the browser's storage).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ulvo {

// The file holds one object per server, of secrets by key: {"embedded": {"token": "..."}}. A
// secret directly under its key is an earlier run's, and belongs to CredentialStore::UNSCOPED_SERVER.
class CredentialFile {
public:
    // Stores secret under key for server; false (logged) when the file cannot be written.
    static bool Store(std::string_view server, std::string_view key, std::string_view secret);
    // The secret under key for server, if the file holds one (a missing, damaged or oversized file holds none).
    static std::optional<std::string> Get(std::string_view server, std::string_view key);
    // Removes key for server (an earlier run's unscoped copy with it); true when it is not there any
    // more. False (logged) on a failed write.
    static bool Erase(std::string_view server, std::string_view key);
    // The persistent data folder + "/credentials.json", mode 0600.
    static std::filesystem::path Path();
};

}  // namespace ulvo
