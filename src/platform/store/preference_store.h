// Small per-device values (integers and texts by key) kept in a JSON file in the config folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ulvo {

class PreferenceStore {
public:
    // Reads file; a file that does not parse is renamed aside (".broken" suffix) and the
    // store starts empty. A missing file starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    // The store the running program uses; created on first use in AppPaths::ConfigPath().
    static PreferenceStore& Default();
    // Replaces the default store (tests, --data-dir); nullptr goes back to the lazily created one.
    static void InstallDefault(PreferenceStore* store);

    bool HasKey(std::string_view key) const;
    // The integer under key; defaultValue when it is missing, not an integer, or outside 32 bits
    // (that last one with a warning).
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Each change is written to disk at once, atomically.
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    const std::filesystem::path& File() const { return file_; }

private:
    void Write() const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace ulvo
