// ulvo-tool check through the real executable: the shipped content passes, broken copies exit 2
// naming the file to edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/broken_copy.h"
#include "tool_run.h"

namespace ulvo {
namespace {

using testing::BrokenCopy;

// Each test makes a BrokenCopy, points the built ulvo-tool at that folder and judges the exit code
// and both output streams. Check quotes the folder for the shell and lets standard error land in
// check-errors.txt inside the copy itself. The first test leaves its copy untouched and expects
// exit 0; the second applies one mistake per fresh copy, so its rows cannot affect each other.
ToolRun Check(const std::filesystem::path& assets) {
    return ToolRun::Shell(std::string(ULVO_BIN_DIR) + "/ulvo-tool --assets '" + assets.string() + "' check",
                          assets / "check-errors.txt");
}

TEST(CheckCommandTest, TheShippedContentPasses) {
    const BrokenCopy unbroken;
    const ToolRun run = Check(unbroken.Root());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("content OK: "), std::string::npos) << run.output;
}

TEST(CheckCommandTest, AGapInARaritysIdsAndAMissingPortraitExitWithCode2) {
    const struct {
        const char* what;
        std::function<void(const BrokenCopy&)> mistake;
        std::string expected;  // the line, after the copy's folder
    } cases[] = {
        {"Normal ids 1 to 6, then 9",
         [](const BrokenCopy& c) {
             c.Add("VARNHeroScriptables/106_Brakka.json", "VARNHeroScriptables/109_Brakka.json",
                   [](nlohmann::json& j) { j["id"] = 9; });
             // HN9 is added along with hero id 9, so the gap at 7 and 8 stays the single problem
             // the run reports.
             c.Add("VARNHeroes/HN6.tpl.json", "VARNHeroes/HN9.tpl.json");
         },
         "/VARNHeroScriptables/109_Brakka.json: field \"id\": Normal id 9 skips 7 to 8"},
        {"no portrait of Vorel", [](const BrokenCopy& c) { c.Remove("Art/Heroes/Vorel.svg"); },
         "/VARNHeroScriptables/101_Vorel.json: field \"heroSprite\": no picture \"Art/Heroes/Vorel\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BrokenCopy copy;
        c.mistake(copy);
        const ToolRun run = Check(copy.Root());
        EXPECT_EQ(run.exitCode, 2);
        // The problem line is looked for on standard output and the count on standard error. A
        // count of 1 shows that the mistake sets off no follow-up reports.
        EXPECT_NE(run.output.find(copy.Root().string() + c.expected), std::string::npos) << run.output;
        EXPECT_NE(run.errors.find("1 content problem(s)"), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace ulvo
