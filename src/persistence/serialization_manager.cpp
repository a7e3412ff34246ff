// Saves, loads and deletes the local save file through the MS-NRBF serializer.
#include "persistence/serialization_manager.h"

#include <cstdint>

#include "numbers/big_integer.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/store/app_paths.h"
#include "platform/store/atomic_file.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// A save holds a few kilobytes; anything this large is not one, and is not read into memory.
constexpr std::uintmax_t MAX_SAVE_BYTES = 16u * 1024 * 1024;

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// A writer killed between creating its temporary file and renaming it leaves that file behind
// (".SAVEDATA.save.XXXXXX"); with one writer per save, any such file is debris of an earlier run.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = "." + path.filename().string() + ".";
    constexpr size_t RANDOM_PART = 6;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + RANDOM_PART && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

// Reads the whole file; nothing and a reason when that is not possible.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > MAX_SAVE_BYTES) {
        reason = ec ? "cannot tell its size: " + ec.message() : "file of " + std::to_string(size) + " bytes is too large";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        reason = "cannot read it";
        return std::nullopt;
    }
    return bytes;
}

// The error line of the unreadable save, the reason, and a copy kept aside so nothing is lost
// when the next save replaces the file.
void ReportUnreadable(const std::filesystem::path& path, const std::string& reason, const std::string* bytes) {
    LLogger::E("Failed to load file at " + path.string());
    std::string note = "Unreadable save (" + reason + ")";
    if (bytes) {
        const std::filesystem::path aside = path.string() + std::string(SerializationManager::BAD_SUFFIX);
        note += WriteFileAtomically(aside, *bytes) ? "; kept as " + aside.string() : "; could not keep a copy";
    }
    LLogger::W(note);
}

// The game parses the three amounts wherever it uses them; a save whose amounts do not parse is as
// unreadable as a broken one. Empty when all three are sound.
std::string AmountProblem(const PlayerProfile& p) {
    if (!BigInteger::IsDecimalInteger(p.money)) return "money \"" + p.money + "\" is not a decimal integer";
    if (!BigInteger::IsDecimalInteger(p.prestigePoints))
        return "prestigePoints \"" + p.prestigePoints + "\" is not a decimal integer";
    const std::optional<BigInteger> diamonds = BigInteger::TryParse(p.diamond);
    if (!diamonds || *diamonds < BigInteger(INT32_MIN) || *diamonds > BigInteger(INT32_MAX))
        return "diamond \"" + p.diamond + "\" is not a 32-bit decimal integer";
    return {};
}

}  // namespace

std::filesystem::path SerializationManager::SavesFolder() { return AppPaths::PersistentDataPath() / "saves"; }

std::filesystem::path SerializationManager::SavePath(std::string_view name) {
    return SavesFolder() / (std::string(name) + ".save");
}

bool SerializationManager::Save(std::string_view name, const PlayerProfile& profile) {
    if (!IsPlainName(name)) return false;
    std::error_code ec;
    std::filesystem::create_directories(SavesFolder(), ec);
    if (ec) return false;
    const std::filesystem::path path = SavePath(name);
    RemoveStaleTemporaries(path);
    return WriteFileAtomically(path, GetBinaryFormatter().Serialize(profile));
}

std::optional<PlayerProfile> SerializationManager::Load(const std::filesystem::path& path) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && !ec) return std::nullopt;

    std::string reason;
    std::optional<std::string> bytes = ec ? std::nullopt : ReadWhole(path, reason);
    if (ec) reason = ec.message();
    if (!bytes) {
        ReportUnreadable(path, reason, nullptr);
        return std::nullopt;
    }
    NrbfReadResult result = GetBinaryFormatter().Deserialize(*bytes);
    if (result) reason = AmountProblem(*result.profile);
    else reason = result.error;
    if (!reason.empty()) {
        ReportUnreadable(path, reason, &*bytes);
        return std::nullopt;
    }
    return std::move(result.profile);
}

bool SerializationManager::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

BinaryFormatter SerializationManager::GetBinaryFormatter() { return BinaryFormatter(); }

}  // namespace ulvo
