// Save files cross between our writer/reader and Mono's BinaryFormatter with identical values.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/profile_json.h"

namespace ulvo {
namespace {

// Runs a Mono helper program as a separate process and exchanges profiles with it through files in
// a temporary directory, with JSON as the neutral form. In one direction NrbfWriter writes a save
// and Mono prints what it read as JSON; in the other Mono turns JSON into a save for NrbfReader.
// Both ends are compared as whole PlayerProfile values, so a single field that differs fails the
// test.
struct Outcome {
    // Stays -1 when the command could not be started or did not exit normally, so it never passes
    // for success.
    int exitCode = -1;
    std::string output;
};

// Runs a command line and collects its standard output.
Outcome Capture(const std::string& command) {
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // The pipe is read to its end first, so the child cannot block on a full pipe while pclose
    // waits for it.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// popen hands the line to a shell; the single quotes keep a path with spaces one argument.
std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

Outcome Mono(const std::string& arguments) {
    return Capture(std::string(ULVO_MONO) + " " + Quote(ULVO_INTEROP_EXE) + " " + arguments);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Case {
    const char* name;
    PlayerProfile profile;
};

std::vector<Case> Cases() {
    PlayerProfile full;
    full.heroSlash = INT32_MAX;
    full.heroCritical = INT32_MIN;
    full.heroLuck = -7;
    full.currentLevel = 3501;
    full.highestLevel = 3500;
    // 468 digits, far beyond any built-in integer, so the text must cross without being turned
    // into a number.
    full.prestigePoints = "2959911" + std::string(461, '0');
    full.prestigeTimes = 9;
    full.money = "155486490234765";
    full.diamond = "2147483647";
    // 20002 bytes: a length prefix carries seven bits a byte, so two bytes reach only 16383.
    full.heroCode = std::string(20000, 'Z') + "==";  // a three-byte length prefix
    full.barrackCode = "YmFycmFja3M=";
    full.artifactCode = "YXJ0aWZhY3Rz";
    full.h_code = "MTIzNDU2Nzg5MGFiY2RlZg==";
    full.b_code = "MTIzNDU2Nzg5MGFiY2RlZg==";  // equal to h_code
    // Mixes characters of two, three and four UTF-8 bytes with quotes and a backslash, which JSON
    // must escape.
    full.a_code = "Épée ⚔ 勇者 🐉 \"quoted\" \\ back";
    // The five levels differ, so two swapped skill fields would be noticed.
    full.superiorStrike = 25;
    full.bullsEye = 24;
    full.makeItRain = 23;
    full.warCry = 22;
    full.doppelganger = 21;

    PlayerProfile someNull;  // codes of a player who owns only heroes, and no prestige text
    someNull.heroCode = "aGVyb2Vz";
    someNull.h_code = "aXY=";
    someNull.prestigePoints.clear();
    return {{"fresh", PlayerProfile{}}, {"full", full}, {"some null", someNull}};
}

class MonoInterop : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ulvo-interop-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern must be a writable string and is the
        // directory's real name only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(MonoInterop, MonoReadsOurFilesWithIdenticalValues) {
    NrbfWriteOptions separate;
    separate.shareEqualStrings = false;
    for (const Case& c : Cases()) {
        for (const NrbfWriteOptions& options : {NrbfWriteOptions{}, separate}) {
            SCOPED_TRACE(std::string(c.name) + (options.shareEqualStrings ? ", shared strings" : ", separate strings"));
            const std::filesystem::path file = dir / "ours.save";
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before Mono opens it.
            std::ofstream(file, std::ios::binary) << NrbfWriter::Write(c.profile, options);

            const Outcome run = Mono("read " + Quote(file));
            ASSERT_EQ(run.exitCode, 0) << run.output;
            std::string error;
            const auto read = ProfileJson::FromJson(nlohmann::json::parse(run.output), error);
            ASSERT_TRUE(read) << error << "\n" << run.output;
            EXPECT_EQ(*read, c.profile);
        }
    }
}

TEST_F(MonoInterop, WeReadMonoFilesWithIdenticalValues) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path json = dir / "profile.json";
        const std::filesystem::path file = dir / "mono.save";
        std::ofstream(json) << ProfileJson::ToJson(c.profile).dump();

        const Outcome run = Mono("write " + Quote(json) + " " + Quote(file));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const NrbfReadResult result = NrbfReader::Read(ReadFile(file));
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(*result.profile, c.profile);
        // rfind from position 0 is a prefix test; what follows the comma in the library name is
        // left open.
        EXPECT_EQ(result.info.libraryName.rfind("ProfileInterop,", 0), 0u) << result.info.libraryName;
    }
}

// Mono writes the two "0" texts of a fresh profile once and refers to the first from the second.
TEST_F(MonoInterop, FreshProfileFromMonoSharesItsZero) {
    const std::filesystem::path json = dir / "fresh.json";
    const std::filesystem::path file = dir / "fresh.save";
    // An empty object names no field, so every value keeps its default.
    std::ofstream(json) << "{}";
    ASSERT_EQ(Mono("write " + Quote(json) + " " + Quote(file)).exitCode, 0);
    const NrbfReadResult result = NrbfReader::Read(ReadFile(file));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(*result.profile, PlayerProfile{});
    EXPECT_EQ(result.info.memberReferences, 1);
    EXPECT_EQ(result.info.nullRecords, 6);
}

}  // namespace
}  // namespace ulvo
