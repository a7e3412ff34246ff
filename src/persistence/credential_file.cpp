// The credentials file: a JSON object of secrets by server and key, readable and writable by the user only.
#include "persistence/credential_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "persistence/credential_store.h"
#include "platform/store/app_paths.h"
#include "platform/store/atomic_file.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// Gives a JSON object in every case, an empty one when the file is absent, too large or malformed,
// so callers can search it without checking its type.
nlohmann::json ReadFileSecrets() {
    const std::filesystem::path file = CredentialFile::Path();
    struct stat info {};
    // Only a regular file is opened; reading a pipe, for instance, could block.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nlohmann::json::object();
    if (static_cast<std::uintmax_t>(info.st_size) > CredentialStore::MAX_FILE_BYTES) {
        LLogger::W("The credentials file " + file.string() + " is too large to hold credentials; it is ignored");
        return nlohmann::json::object();
    }
    // Someone widened the file's mode: take it back before reading.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // One byte more than the limit is asked for, so a file that grew after stat shows up as too
    // long and is not parsed.
    text.resize(CredentialStore::MAX_FILE_BYTES + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
    // ends as the empty one below.
    nlohmann::json parsed =
        text.size() > CredentialStore::MAX_FILE_BYTES ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

// Replaces the whole file, so secrets must hold everything that is to be kept, not just the
// changed entry.
bool WriteFileSecrets(const nlohmann::json& secrets) {
    if (WriteFileAtomically(CredentialFile::Path(), secrets.dump())) return true;
    LLogger::E("Cannot write the credentials file " + CredentialFile::Path().string());
    return false;
}

bool IsUnscoped(std::string_view server) { return server == CredentialStore::UNSCOPED_SERVER; }

// Removes the secret of server and key from secrets (an earlier run's unscoped one with it); true
// when there was one.
bool EraseFrom(nlohmann::json& secrets, const std::string& server, const std::string& key) {
    bool erased = false;
    // The type is tested first because erasing by key throws on a value that is not an object.
    if (const auto scoped = secrets.find(server); scoped != secrets.end() && scoped->is_object())
        erased = scoped->erase(key) > 0;
    // Unscoped secrets are strings at the top level, beside the servers' objects. The string test
    // keeps a server whose name equals the key from being removed with all its secrets.
    if (IsUnscoped(server) && secrets.contains(key) && secrets[key].is_string())
        erased = secrets.erase(key) > 0 || erased;
    return erased;
}

}  // namespace

bool CredentialFile::Store(std::string_view server, std::string_view key, std::string_view secret) {
    const std::string serverName(server);
    const std::string name(key);
    nlohmann::json secrets = ReadFileSecrets();
    // Clears an old unscoped copy as well, so the secret is not left in two places.
    EraseFrom(secrets, serverName, name);
    // Indexing creates a null entry for a new server, which is then made an object to hold the
    // key.
    if (!secrets[serverName].is_object()) secrets[serverName] = nlohmann::json::object();
    secrets[serverName][name] = std::string(secret);
    return WriteFileSecrets(secrets);
}

std::optional<std::string> CredentialFile::Get(std::string_view server, std::string_view key) {
    const nlohmann::json secrets = ReadFileSecrets();
    const std::string name(key);
    const auto scoped = secrets.find(std::string(server));
    // The secret under the server's own name wins; the top-level one is only a fallback.
    if (scoped != secrets.end() && scoped->is_object()) {
        const auto secret = scoped->find(name);
        if (secret != scoped->end() && secret->is_string()) return secret->get<std::string>();
    }
    const auto unscoped = secrets.find(name);
    if (IsUnscoped(server) && unscoped != secrets.end() && unscoped->is_string()) return unscoped->get<std::string>();
    return std::nullopt;
}

bool CredentialFile::Erase(std::string_view server, std::string_view key) {
    nlohmann::json secrets = ReadFileSecrets();
    // Nothing to erase counts as success and leaves the file unwritten; false means that the write
    // failed.
    return !EraseFrom(secrets, std::string(server), std::string(key)) || WriteFileSecrets(secrets);
}

std::filesystem::path CredentialFile::Path() { return AppPaths::PersistentDataPath() / "credentials.json"; }

}  // namespace ulvo
