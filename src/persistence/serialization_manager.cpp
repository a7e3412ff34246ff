// Saves, loads and deletes the local save file through the MS-NRBF serializer; keeps damaged
// saves aside so that no save is ever lost to the next one.
#include "persistence/serialization_manager.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "persistence/profile_check.h"
#include "platform/store/app_paths.h"
#include "platform/store/aside_name.h"
#include "platform/store/atomic_file.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// A save holds a few kilobytes; anything this large is not one, and is not read into memory.
constexpr std::uintmax_t MAX_SAVE_BYTES = 16u * 1024 * 1024;

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The whole file, or nothing and the reason.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::uintmax_t size, std::string& reason) {
    if (size > MAX_SAVE_BYTES) {
        reason = "file of " + std::to_string(size) + " bytes is too large";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open it: " + std::generic_category().message(errno ? errno : EIO);
        return std::nullopt;
    }
    std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) {
        reason = "cannot read it";
        return std::nullopt;
    }
    return bytes;
}

// Keeps the damaged file aside: a copy of bytes when the file could be read (it stays until the
// next save replaces it), else the file itself, renamed. The name kept, or empty and why not.
std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string* bytes, std::string& why) {
    std::filesystem::path aside = FreeAsideName(path, SerializationManager::BAD_SUFFIX);
    if (bytes) {
        if (WriteFileAtomically(aside, *bytes, &why)) return aside;
    } else if (std::rename(path.c_str(), aside.c_str()) == 0) {
        return aside;
    } else {
        why = "cannot rename it to " + aside.string() + ": " + std::generic_category().message(errno);
    }
    return {};
}

// What became of the damaged file, for the end of its warning.
std::string Fate(const DamagedSave& damaged, const std::string& whyNotKept) {
    if (!damaged.keptAs.empty()) return "; kept as " + damaged.keptAs.string();
    if (!whyNotKept.empty()) return "; could not keep it aside (" + whyNotKept + ")";
    return {};
}

// The error line of the unreadable save and the warning that says what became of it.
void ReportUnreadable(const std::filesystem::path& path, const DamagedSave& damaged, const std::string& whyNotKept) {
    LLogger::E("Failed to load file at " + path.string());
    LLogger::WarnAlways("Unreadable save " + path.string() + " (" + damaged.reason + ")" + Fate(damaged, whyNotKept));
}

// The warning of a save read with some fields reset.
void ReportSalvaged(const std::filesystem::path& path, const DamagedSave& damaged, const std::string& whyNotKept) {
    LLogger::WarnAlways("Damaged fields of the save " + path.string() + " start afresh (" + damaged.reason +
                        "); the rest is restored" + Fate(damaged, whyNotKept));
}

// The problems as one reason, and the fields they name.
void Describe(const std::vector<ProfileCheck::FieldProblem>& problems, DamagedSave& damaged) {
    for (const ProfileCheck::FieldProblem& problem : problems) {
        damaged.reason += (damaged.reason.empty() ? "" : "; ") + problem.problem;
        damaged.resetFields.push_back(problem.field);
    }
}

}  // namespace

std::filesystem::path SerializationManager::SavesFolder() { return AppPaths::PersistentDataPath() / "saves"; }

std::filesystem::path SerializationManager::SavePath(std::string_view name) {
    return SavesFolder() / (std::string(name) + ".save");
}

bool SerializationManager::Save(std::string_view name, const PlayerProfile& profile, std::string* reason) {
    if (!IsPlainName(name)) {
        if (reason) *reason = "the save name is not a plain file name";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(SavesFolder(), ec);
    if (ec) {
        if (reason) *reason = "cannot make the folder " + SavesFolder().string() + ": " + ec.message();
        return false;
    }
    return WriteFileAtomically(SavePath(name), GetBinaryFormatter().Serialize(profile), reason);
}

void SerializationManager::SweepDebris() {
    const std::string prefix = fmt::format(".{}.", SavePath().filename().string());
    constexpr size_t RANDOM_PART = 6;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(SavesFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + RANDOM_PART && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

bool SerializationManager::CanSave(std::string* reason) {
    std::error_code ec;
    std::filesystem::create_directories(SavesFolder(), ec);
    if (ec) {
        if (reason) *reason = "cannot make the folder " + SavesFolder().string() + ": " + ec.message();
        return false;
    }
    std::string probe = (SavesFolder() / ("." + SavePath().filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        if (reason)
            *reason =
                "cannot create a file in " + SavesFolder().string() + ": " + std::generic_category().message(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::optional<PlayerProfile> SerializationManager::Load(const std::filesystem::path& path, DamagedSave* damagedOut) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;

    DamagedSave damaged;
    std::string whyNotKept;
    if (ec) {
        damaged.reason = "cannot look at it: " + ec.message();
    } else if (!std::filesystem::is_regular_file(status)) {
        damaged.reason = "not a regular file";
    } else {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        std::optional<std::string> bytes = ec ? std::nullopt : ReadWhole(path, size, damaged.reason);
        if (ec) damaged.reason = "cannot tell its size: " + ec.message();
        if (bytes) {
            NrbfReadResult result = GetBinaryFormatter().Deserialize(*bytes);
            if (result) {
                // A damaged field costs that field only: everything else that reads is the player's.
                const std::vector<ProfileCheck::FieldProblem> problems = ProfileCheck::Salvage(*result.profile);
                if (problems.empty()) return std::move(result.profile);
                Describe(problems, damaged);
                damaged.keptAs = KeepAside(path, &*bytes, whyNotKept);
                ReportSalvaged(path, damaged, whyNotKept);
                if (damagedOut) *damagedOut = std::move(damaged);
                return std::move(result.profile);
            }
            damaged.reason = result.error;
        }
        damaged.keptAs = KeepAside(path, bytes ? &*bytes : nullptr, whyNotKept);
    }
    ReportUnreadable(path, damaged, whyNotKept);
    if (damagedOut) *damagedOut = std::move(damaged);
    return std::nullopt;
}

std::filesystem::path SerializationManager::KeepCopyAside(const std::filesystem::path& path, std::string_view suffix,
                                                          std::string* why) {
    std::string reason;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::optional<std::string> bytes = ec ? std::nullopt : ReadWhole(path, size, reason);
    if (ec) reason = "cannot read it: " + ec.message();
    std::filesystem::path aside = bytes ? FreeAsideName(path, suffix) : std::filesystem::path();
    if (bytes && WriteFileAtomically(aside, *bytes, &reason)) return aside;
    if (why) *why = reason;
    return {};
}

bool SerializationManager::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

BinaryFormatter SerializationManager::GetBinaryFormatter() { return BinaryFormatter(); }

}  // namespace ulvo
