// The "Stage" wrapper: writing, reading back, and malformed texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/platform_log.h"
#include "util/json_parser.h"

namespace ulvo {
namespace {

// Round-trips vectors through a JSON object that keeps its array under the key "Stage", and checks
// how unsuitable texts are read. Writing is compared with exact strings, and reading is checked
// both on fixed texts and on the writer's own indented output. The last test also listens on the
// platform log, since a bad text shows itself there and as an empty result.
TEST(JsonParserTest, WritesCompactAndIndented) {
    EXPECT_EQ(JsonParser<int>::ToJson({1, 2}), R"({"Stage":[1,2]})");
    EXPECT_EQ(JsonParser<int>::ToJson({}), R"({"Stage":[]})");
    EXPECT_EQ(JsonParser<int>::ToJson({1, 2}, true), "{\n    \"Stage\": [\n        1,\n        2\n    ]\n}");
    EXPECT_EQ(JsonParser<int>::ToJson({1, 2}, false), R"({"Stage":[1,2]})");
    // A text that is not UTF-8 is written with a replacement character instead of failing.
    EXPECT_EQ(JsonParser<std::string>::ToJson({"a\xff"}), "{\"Stage\":[\"a\xEF\xBF\xBD\"]}");
}

TEST(JsonParserTest, ReadsBack) {
    EXPECT_EQ(JsonParser<int>::FromJson(R"({"Stage":[1,2]})"), (std::vector<int>{1, 2}));
    const std::vector<std::string> words{"a", "b \"c\""};
    EXPECT_EQ(JsonParser<std::string>::FromJson(JsonParser<std::string>::ToJson(words, true)), words);
    // Valid JSON without the key reads as an empty array.
    EXPECT_TRUE(JsonParser<int>::FromJson(R"({"Other":1})").empty());
}

TEST(JsonParserTest, MalformedTextGivesEmptyArrayAndAWarning) {
    std::vector<std::string> lines;
    const auto previous = PlatformLog::SetSink([&](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Warning) lines.emplace_back(text);
    });
    // The first two texts are not complete JSON. The other three are valid JSON of the wrong
    // shape: a bare array, a string element where int is wanted, and a number in place of the
    // array.
    for (const char* bad : {"", "{", "[1,2]", R"({"Stage":["x"]})", R"({"Stage":3})"}) {
        SCOPED_TRACE(bad);
        // Cleared for each text, so one warning per text can be demanded.
        lines.clear();
        EXPECT_TRUE(JsonParser<int>::FromJson(bad).empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("[L >> WARNING]: JsonParser: cannot read the array", 0), 0u) << lines[0];
    }
    PlatformLog::SetSink(previous);
}

}  // namespace
}  // namespace ulvo
