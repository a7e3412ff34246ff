// Protected storage for login secrets: the Secret Service when one runs, else a private file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ulvo {

// Where secrets go. Secret values are never written to the log.
enum class CredentialBackend {
    Automatic,      // the Secret Service when the session bus has one, otherwise the file
    SecretService,  // the desktop keyring over D-Bus (libsecret)
    File,           // FallbackFile(): readable and writable by the user only (mode 0600)
};

class CredentialStore {
public:
    // Stores secret under key. False when it could be stored nowhere.
    static bool SetString(std::string_view key, std::string_view secret);
    // The secret under key; the empty text when none is stored.
    static std::string GetString(std::string_view key);
    // Removes the secret under key from every place it may be kept. False on a failed write.
    static bool DeleteKey(std::string_view key);

    // The backend in use; Automatic decides once, on first use, without blocking for long
    // (no session bus address, or no answer within a second, means the file).
    static CredentialBackend ActiveBackend();
    // Forces a backend (tests, or a user who wants no keyring); Automatic decides anew.
    static void UseBackend(CredentialBackend backend);
    // The persistent data folder + "/credentials.json".
    static std::filesystem::path FallbackFile();
};

}  // namespace ulvo
