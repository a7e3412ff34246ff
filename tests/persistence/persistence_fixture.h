// Test fixture: a private persistent data folder and a capture of every log line.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/platform_log.h"
#include "platform/store/app_paths.h"

namespace ulvo::testing {

class PersistenceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "ulvo-persist-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        AppPaths::SetDataDirOverride(dataDir);
        // The sink captures this, so it must not stay installed after the fixture is gone. Both
        // vectors grow together: an index means the same log line in each.
        previousSink = PlatformLog::SetSink([this](LogSeverity severity, std::string_view text) {
            lines.emplace_back(text);
            severities.push_back(severity);
        });
    }

    void TearDown() override {
        PlatformLog::SetSink(previousSink);
        AppPaths::SetDataDirOverride({});
        // With an error code, a failed cleanup does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string AllLogText() const {
        std::string all;
        // The line break keeps a search from matching across the border of two log lines.
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

    std::filesystem::path dataDir;
    std::vector<std::string> lines;
    std::vector<LogSeverity> severities;
    PlatformLog::Sink previousSink;
};

}  // namespace ulvo::testing
