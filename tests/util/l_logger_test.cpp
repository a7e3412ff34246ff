// The logging facade: each level's prefix and severity, the category forms, and the switch.
#include "util/l_logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ulvo {
namespace {

// Captures what the logging facade sends to the platform log and compares severity and text. The
// fixture swaps in a sink that appends to `lines`, and afterwards restores the earlier sink and
// the static switch, which would otherwise carry over into the next test.
class LLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures `this`, so it must not outlive the fixture; TearDown replaces it
        // before the fixture is destroyed.
        previous = PlatformLog::SetSink([this](LogSeverity s, std::string_view text) { lines.emplace_back(s, text); });
    }
    void TearDown() override {
        PlatformLog::SetSink(previous);
        LLogger::debugActive = true;
    }
    std::vector<std::pair<LogSeverity, std::string>> lines;
    PlatformLog::Sink previous;
};

TEST_F(LLoggerTest, EachLevelWritesItsPrefixAtItsSeverity) {
    struct Case {
        // Held as a callable so the write happens inside the loop, after `lines` is cleared.
        std::function<void()> write;
        LogSeverity severity;
        std::string text;
    };
    // A category is upper-cased and put before the level word, so "net" gives "[L >> NET >>
    // DEBUG]". Debug lines and Dc lines share the Info severity.
    const Case cases[] = {
        {[] { LLogger::D("Save game detected"); }, LogSeverity::Info, "[L >> DEBUG]: Save game detected"},
        {[] { LLogger::D(42, "net"); }, LogSeverity::Info, "[L >> NET >> DEBUG]: 42"},
        {[] { LLogger::W("login failed"); }, LogSeverity::Warning, "[L >> WARNING]: login failed"},
        {[] { LLogger::W("x", "Shop"); }, LogSeverity::Warning, "[L >> SHOP >> WARNING]: x"},
        {[] { LLogger::E(1.5); }, LogSeverity::Error, "[L >> ERROR]: 1.5"},
        {[] { LLogger::E("bad", "save"); }, LogSeverity::Error, "[L >> SAVE >> ERROR]: bad"},
        {[] { LLogger::Dc("Chronos Init..."); }, LogSeverity::Info, "[L >> CHRONOS >> UTILITY]: Chronos Init..."},
    };
    for (const Case& c : cases) {
        lines.clear();
        c.write();
        // Stops here when nothing was written, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0].first, c.severity) << c.text;
        EXPECT_EQ(lines[0].second, c.text);
    }
}

TEST_F(LLoggerTest, TheSwitchSilencesEveryLevelErrorsIncluded) {
    LLogger::debugActive = false;
    LLogger::D("d");
    LLogger::W("w", "net");
    LLogger::E("e");
    LLogger::Dc("c");
    EXPECT_TRUE(lines.empty());
    LLogger::debugActive = true;
    LLogger::E("e");
    // One line, not five: calls made while the switch was off are dropped, not held back.
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace ulvo
