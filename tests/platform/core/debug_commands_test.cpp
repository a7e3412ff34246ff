// The developer's command registry: lookup, arguments, errors with usage, the --debug switch.
#include "platform/core/debug_commands.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// Runs text commands through the static DebugCommands registry and checks the returned string,
// where empty means success and anything else is the error. The registry and its enabled switch
// outlive a single test, so SetUp registers test-add and TearDown removes it and switches commands
// off. The handler stores its result in sum, which shows whether a command really ran.
class DebugCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugCommands::enabled = true;
        DebugCommands::Register("test-add", "test-add A B: adds two numbers", [this](const DebugCommands::Args& args) {
            if (args.size() != 2) return std::string("test-add needs two numbers");
            sum = std::stoi(args[0]) + std::stoi(args[1]);
            return std::string();
        });
    }
    void TearDown() override {
        DebugCommands::Unregister("test-add");
        DebugCommands::enabled = false;
    }
    int sum = 0;
};

TEST_F(DebugCommandsTest, RunsACommandWithItsWords) {
    // Leading, trailing and repeated blanks, tabs included, only separate words, so the handler
    // gets exactly "2" and "3".
    EXPECT_EQ(DebugCommands::Run("  test-add 2\t 3 "), "");
    EXPECT_EQ(sum, 5);
}

TEST_F(DebugCommandsTest, ErrorsNameTheProblemAndTheUsage) {
    // The handler returns only the first part; Run appends the usage text given at registration.
    EXPECT_EQ(DebugCommands::Run("test-add 1"), "test-add needs two numbers (usage: test-add A B: adds two numbers)");
    EXPECT_EQ(DebugCommands::Run("test-sub 1 2"), "unknown debug command 'test-sub'");
    EXPECT_EQ(DebugCommands::Run("   "), "debug needs a command");
    // The command is still registered, so the refusal comes from the switch alone.
    DebugCommands::enabled = false;
    EXPECT_NE(DebugCommands::Run("test-add 1 2").find("--debug"), std::string::npos);
    EXPECT_EQ(sum, 0) << "a refused command does nothing";
}

TEST_F(DebugCommandsTest, RegisteringANameAgainReplacesIt) {
    DebugCommands::Register("test-add", "test-add: always 7", [this](const DebugCommands::Args&) {
        sum = 7;
        return std::string();
    });
    EXPECT_EQ(DebugCommands::Run("test-add"), "");
    EXPECT_EQ(sum, 7);
    // The usage text is replaced together with the handler.
    EXPECT_EQ(DebugCommands::Find("test-add")->usage, "test-add: always 7");
}

}  // namespace
}  // namespace ulvo
