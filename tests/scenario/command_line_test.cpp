// The program refuses command lines and script lines that cannot mean what they say, and says why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "scripted_run.h"
#include "tools/tool_run.h"

namespace ulvo {
namespace {

ToolRun Ulvo(const std::string& arguments) {
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() / ("ulvo-command-line-" + std::to_string(::getpid()) + ".txt");
    ToolRun run =
        ToolRun::Shell("'" + std::string(ULVO_BIN_DIR) + "/ulvo' --headless --seconds 1 " + arguments, errors);
    std::filesystem::remove(errors);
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
        {"--api-base http://api.example.org/", "plain http to api.example.org is refused"},
        {"--api-base ftp://127.0.0.1/", "the scheme ftp is not supported"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Ulvo(c.arguments);
        const std::string said = run.output + run.errors;
        EXPECT_EQ(run.exitCode, 2) << c.arguments << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.arguments << ": " << said;
        EXPECT_LT(said.size(), 400u) << "said plainly: " << said;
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
