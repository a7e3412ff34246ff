/*
 * Holds the preferences as one JSON object in memory, read once at construction. The getters look
 * only at that object and give the default for a missing key or a value of the wrong type. Each
 * setter changes it, then rewrites the whole file through Write.
 */
#include "platform/store/preference_store.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/platform_log.h"
#include "platform/core/quoted.h"
#include "platform/store/app_paths.h"
#include "platform/store/atomic_file.h"

namespace ulvo {
namespace {

// Not owned: an installed store must stay alive until another one or nullptr is installed.
PreferenceStore* g_installed = nullptr;

void KeepAside(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path aside = file.string() + ".broken";
    std::filesystem::rename(file, aside, ec);
    PlatformLog::Write(LogSeverity::Warning,
                       fmt::format("preferences file {} does not parse; kept as {}, starting with defaults",
                                   file.string(), aside.string()));
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value. A file holding [1, 2] parses
    // but has no keys, so it goes aside the same way.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        in.close();
        KeepAside(file_);
        return;
    }
    values_ = std::move(parsed);
}

PreferenceStore& PreferenceStore::Default() {
    if (g_installed) return *g_installed;
    static std::unique_ptr<PreferenceStore> lazy;
    // ConfigPath is asked once, at first use, so a data folder override has to be set before then;
    // the store keeps its path afterwards.
    if (!lazy) lazy = std::make_unique<PreferenceStore>(AppPaths::ConfigPath() / "preferences.json");
    return *lazy;
}

void PreferenceStore::InstallDefault(PreferenceStore* store) { g_installed = store; }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(std::string(key));
    // 3.0 is not an integer here and gives the default. 3000000000 passes this test but is above
    // 2147483647, so it ends in the warning below.
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    // A value past 32 bits was never written by SetInt; narrowing it would invent a value.
    const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                               : it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
    if (!fits) {
        PlatformLog::Write(LogSeverity::Warning,
                           fmt::format("preference {} holds {}, which is not a 32-bit integer; read as absent",
                                       Quoted(key), it->dump()));
        return defaultValue;
    }
    return it->get<int32_t>();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    // Changed in memory first: if Write fails, this run still reads the new value.
    values_[std::string(key)] = value;
    Write();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Write();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
    Write();
}

void PreferenceStore::Write() const {
    // A failure is only logged; the setters return nothing to tell it by.
    if (!WriteFileAtomically(file_, values_.dump(2) + "\n")) {
        PlatformLog::Write(LogSeverity::Error, fmt::format("cannot write preferences file {}", file_.string()));
    }
}

}  // namespace ulvo
