// The ways an embedded server's SQLite file was found damaged on players' machines, to do to a
// database in a test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace ulvo::testing {

struct DatabaseDamage {
    const char* what;
    void (*apply)(const std::filesystem::path& file);
};

inline constexpr DatabaseDamage DATABASE_DAMAGES[] = {
    {"cut to half its size",
     [](const std::filesystem::path& file) {
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"three pages zeroed",
     [](const std::filesystem::path& file) {
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(4096);
         bytes << std::string(3 * 4096, '\0');
     }},
};

}  // namespace ulvo::testing
