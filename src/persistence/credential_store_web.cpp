// The credential store in the browser: the credentials file in the data folder, which the page
// keeps in the browser's storage (IndexedDB, origin-private). A browser has no keyring a page may use.
#include "persistence/credential_store.h"

#include "persistence/credential_file.h"

namespace ulvo {

CredentialBackend CredentialStore::ActiveBackend() { return CredentialBackend::File; }

// There is nothing else to choose.
void CredentialStore::UseBackend(CredentialBackend /*backend*/) {}

std::filesystem::path CredentialStore::FallbackFile() { return CredentialFile::Path(); }

bool CredentialStore::SetString(std::string_view server, std::string_view key, std::string_view secret) {
    return CredentialFile::Store(server, key, secret);
}

std::string CredentialStore::GetString(std::string_view server, std::string_view key) {
    return CredentialFile::Get(server, key).value_or(std::string());
}

bool CredentialStore::DeleteKey(std::string_view server, std::string_view key) {
    return CredentialFile::Erase(server, key);
}

}  // namespace ulvo
