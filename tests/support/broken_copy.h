// A throw-away copy of the shipped assets, for a test to put one mistake in.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace ulvo::testing {

class BrokenCopy {
public:
    BrokenCopy() : root_(std::filesystem::temp_directory_path() / ("ulvo-check-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::copy(std::filesystem::path(ULVO_SOURCE_DIR) / "assets", root_,
                              std::filesystem::copy_options::recursive);
    }
    ~BrokenCopy() { std::filesystem::remove_all(root_); }
    BrokenCopy(const BrokenCopy&) = delete;
    BrokenCopy& operator=(const BrokenCopy&) = delete;

    // Rewrites the JSON file at path (relative to the copy).
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(root_ / file));
        edit(doc);
        std::ofstream(root_ / file) << doc.dump(1);
    }
    // Copies a file of the copy to another name, then edits the new one.
    void Add(
        const std::string& from, const std::string& to,
        const std::function<void(nlohmann::json&)>& edit = [](nlohmann::json&) {}) const {
        std::filesystem::copy_file(root_ / from, root_ / to);
        Edit(to, edit);
    }
    void Remove(const std::string& path) const { std::filesystem::remove_all(root_ / path); }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace ulvo::testing
