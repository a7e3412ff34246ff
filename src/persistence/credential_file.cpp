// The credentials file: a JSON object of secrets by key, readable and writable by the user only.
#include "persistence/credential_file.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/store/app_paths.h"
#include "platform/store/atomic_file.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

nlohmann::json ReadFileSecrets() {
    const std::filesystem::path file = CredentialFile::Path();
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nlohmann::json::object();
    // Someone widened the file's mode: take it back before reading.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

bool WriteFileSecrets(const nlohmann::json& secrets) {
    if (WriteFileAtomically(CredentialFile::Path(), secrets.dump())) return true;
    LLogger::E("Cannot write the credentials file " + CredentialFile::Path().string());
    return false;
}

}  // namespace

bool CredentialFile::Store(const std::string& key, std::string_view secret) {
    nlohmann::json secrets = ReadFileSecrets();
    secrets[key] = std::string(secret);
    return WriteFileSecrets(secrets);
}

bool CredentialFile::Erase(const std::string& key) {
    nlohmann::json secrets = ReadFileSecrets();
    if (!secrets.contains(key)) return true;
    secrets.erase(key);
    return WriteFileSecrets(secrets);
}

std::string CredentialFile::Get(const std::string& key) {
    const nlohmann::json secrets = ReadFileSecrets();
    auto it = secrets.find(key);
    return it != secrets.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::filesystem::path CredentialFile::Path() { return AppPaths::PersistentDataPath() / "credentials.json"; }

}  // namespace ulvo
