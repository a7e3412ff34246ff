// Protected storage for login secrets: the Secret Service when one runs, else a private file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ulvo {

// Where secrets go. Secret values are never written to the log.
enum class CredentialBackend {
    Automatic,      // the Secret Service when the session bus has one, otherwise the file
    SecretService,  // the desktop keyring over D-Bus (libsecret)
    File,           // FallbackFile(): readable and writable by the user only (mode 0600), in the data folder
};

// Every secret belongs to one server, named as the api_base setting names it ("embedded" or the
// URL), and to the persistent data folder in use: a token of one server is never handed to
// another, nor one data folder's to another's.
class CredentialStore {
public:
    // Stores secret under key for server. False when it could be stored nowhere.
    static bool SetString(std::string_view server, std::string_view key, std::string_view secret);
    // The secret under key for server; the empty text when none is stored.
    static std::string GetString(std::string_view server, std::string_view key);
    // Removes the secret under key for server from every place it may be kept. False on a failed write.
    static bool DeleteKey(std::string_view server, std::string_view key);

    // Secrets stored before they were kept per server belong to this one, the default api_base.
    static constexpr std::string_view UNSCOPED_SERVER = "embedded";
    // A credentials file larger than this is damaged: it is read as holding nothing (and replaced
    // by the next secret stored), never read into memory.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

    // The backend in use; Automatic decides once, on first use, without blocking for long
    // (no session bus address, or no answer within a second, means the file).
    static CredentialBackend ActiveBackend();
    // Forces a backend (tests, or a user who wants no keyring); Automatic decides anew.
    static void UseBackend(CredentialBackend backend);
    // The persistent data folder + "/credentials.json".
    static std::filesystem::path FallbackFile();
};

}  // namespace ulvo
