// The program refuses command lines and script lines that cannot mean what they say, and says why.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "scripted_run.h"

namespace ulvo {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

ProgramRun Ulvo(const std::string& arguments) {
    const std::string command =
        "'" + std::string(ULVO_BIN_DIR) + "/ulvo' --headless --seconds 1 " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLineTest, FlagsThatCannotMeanWhatTheySayAreRefused) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const struct {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"--script '" + folder + "'", "cannot read the script " + folder + ": it is a folder"},
        {"--data-dir ''", "must name a folder"},
        {"--seconds -1", "must be a number of seconds, 0 or more"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Ulvo(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_LT(run.output.size(), 400u) << "said plainly: " << run.output;
    }
}

// A screenshot or dump makes its file only; a folder that is not there is a mistake in the script.
TEST(CommandLineTest, AnOutputLineIntoAMissingFolderIsAScriptErrorWithItsLineNumber) {
    const testing::ScriptedRun run =
        testing::RunScript("missing-folder", "at 1 dump here.json\nat 2 screenshot nowhere/shot.png\nat 3 quit\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("script line 2: there is no folder nowhere for shot.png"), std::string::npos)
        << run.output;
    EXPECT_TRUE(run.dumps.count("here.json")) << "the lines before it were written";
}

}  // namespace
}  // namespace ulvo
