// ulvo-tool save: JSON to save file and back through the real executable, and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/nrbf_writer.h"

namespace ulvo {
namespace {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

class SaveCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ulvo-save-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ToolRun Tool(const std::string& arguments) const {
        const std::filesystem::path errorsFile = dir / "stderr.txt";
        const std::string command =
            std::string(ULVO_BIN_DIR) + "/ulvo-tool save " + arguments + " 2>'" + errorsFile.string() + "'";
        ToolRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buffer{};
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.errors = ReadFile(errorsFile);
        return run;
    }

    std::string Path(const char* name) const { return "'" + (dir / name).string() + "'"; }

    std::filesystem::path dir;
};

TEST_F(SaveCommandTest, WriteFillsMissingMembersAndDumpPrintsAllTwenty) {
    std::ofstream(dir / "in.json") << R"({"currentLevel": 88, "money": "5000", "heroCode": "aGVyb2Vz", "h_code": "aXY="})";
    const ToolRun write = Tool("write " + Path("in.json") + " " + Path("out.save"));
    ASSERT_EQ(write.exitCode, 0) << write.errors;

    PlayerProfile expected;
    expected.currentLevel = 88;
    expected.money = "5000";
    expected.heroCode = "aGVyb2Vz";
    expected.h_code = "aXY=";
    EXPECT_EQ(ReadFile(dir / "out.save"), NrbfWriter::Write(expected));

    const ToolRun dump = Tool("dump " + Path("out.save"));
    ASSERT_EQ(dump.exitCode, 0) << dump.errors;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(dump.output);
    ASSERT_EQ(json.size(), 20u);
    EXPECT_EQ(json.begin().key(), "heroSlash");
    EXPECT_EQ(json["currentLevel"], 88);
    EXPECT_EQ(json["money"], "5000");
    EXPECT_EQ(json["prestigePoints"], "0");
    EXPECT_EQ(json["diamond"], "10");
    EXPECT_EQ(json["heroCode"], "aGVyb2Vz");
    EXPECT_TRUE(json["barrackCode"].is_null());
}

TEST_F(SaveCommandTest, BadInputExitsTwoWithTheReason) {
    std::ofstream(dir / "short.save", std::ios::binary) << NrbfWriter::Write(PlayerProfile{}).substr(0, 50);
    std::ofstream(dir / "typo.json") << R"({"curentLevel": 3})";
    std::ofstream(dir / "broken.json") << R"({"currentLevel": )";
    const std::pair<std::string, std::string> cases[] = {
        {"dump " + Path("short.save"), "runs past the end of the file"},
        {"dump " + Path("missing.save"), "cannot read"},
        {"write " + Path("typo.json") + " " + Path("x.save"), "unknown member \"curentLevel\""},
        {"write " + Path("broken.json") + " " + Path("x.save"), "not valid JSON"},
    };
    for (const auto& [arguments, reason] : cases) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.errors.find(reason), std::string::npos) << arguments << ": " << run.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "x.save"));
}

}  // namespace
}  // namespace ulvo
