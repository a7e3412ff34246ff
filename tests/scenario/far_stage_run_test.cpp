// Stage 1,000,000 in a headless run: its hit points are worked out off the frame and handed back
// at fixed frames, so two runs with one seed play the same.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scripted_run.h"

namespace ulvo {
namespace {

TEST(FarStageRunTest, TwoRunsWithOneSeedPlayTheSame) {
    const std::string script =
        "at 8.5 debug level 1000000\n"
        "at 8.6 dump waiting.json\n"
        "at 10 dump arrived.json\n"
        "at 10.5 debug kill\n"
        "at 11.6 dump next.json\n"
        "at 11.7 quit\n";
    testing::ScriptedRun first = testing::RunScript("far-stage-a", script, "--debug");
    testing::ScriptedRun second = testing::RunScript("far-stage-b", script, "--debug");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The monster comes once its hit points are known: not in the frames right after the jump.
    EXPECT_TRUE(first.dumps["waiting.json"]["enemy"].is_null()) << first.dumps["waiting.json"]["enemy"];
    const nlohmann::json& arrived = first.dumps["arrived.json"]["enemy"];
    ASSERT_TRUE(arrived.is_object());
    EXPECT_EQ(arrived["health"].get<std::string>().size(), 188735u);
    EXPECT_EQ(first.dumps["next.json"]["enemy"]["health"], arrived["maxHealth"]);
    for (const char* dump : {"waiting.json", "arrived.json", "next.json"}) {
        nlohmann::json a = first.dumps[dump], b = second.dumps[dump];
        EXPECT_EQ(a, b) << dump;
    }
}

}  // namespace
}  // namespace ulvo
