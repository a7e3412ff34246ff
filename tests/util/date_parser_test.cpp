// Date-time texts: the three forms, the cuts at "T" and ".", and unreadable input.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "util/date_parser.h"

namespace ulvo {
namespace {

std::array<int, 6> SixOf(std::string_view s) {
    std::array<int, 6> n{-1, -1, -1, -1, -1, -1};
    DateParser::DTParse(s, n[0], n[1], n[2], n[3], n[4], n[5]);
    return n;
}

TEST(DateParserTest, OutputForms) {
    struct Case {
        std::string text;
        std::array<int, 6> fields;
    };
    const std::vector<Case> cases{
        {"2021-05-01T10:20:30.000000Z", {2021, 5, 1, 10, 20, 30}},
        {"2021-05-01T10:20:30", {2021, 5, 1, 10, 20, 30}},
        {"1999-12-31T23:59:59.5", {1999, 12, 31, 23, 59, 59}},
        {"2021-05-01", {2021, 5, 1, 0, 0, 0}},              // no time part
        {"2021-05-01T10:20:30Z", {2021, 5, 1, 10, 20, 0}},  // a zone letter needs a fraction before it
        {"", {0, 0, 0, 0, 0, 0}},
        {"garbage", {0, 0, 0, 0, 0, 0}},
        {"2021-xx-01T10::30", {2021, 0, 1, 10, 0, 30}},
        {"99999999999-1-1", {0, 1, 1, 0, 0, 0}},  // does not fit an integer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SixOf(c.text), c.fields);
        int y = -1, m = -1, d = -1;
        DateParser::DTParse(c.text, y, m, d);
        EXPECT_EQ((std::array<int, 3>{y, m, d}), (std::array<int, 3>{c.fields[0], c.fields[1], c.fields[2]}));
    }
}

TEST(DateParserTest, DateTimeForm) {
    EXPECT_EQ(DateParser::DTParse("2021-05-01T10:20:30.000000Z"), (DateTime{2021, 5, 1, 10, 20, 30}));
    EXPECT_EQ(DateParser::DTParse("2024-02-29T00:00:00"), (DateTime{2024, 2, 29, 0, 0, 0}));
    const DateTime empty{1, 1, 1, 0, 0, 0};
    EXPECT_EQ(DateTime{}, empty);
    // Empty, unreadable and impossible texts all give the empty value.
    for (const char* bad : {"", "2021-05-01", "2021-05-01T10:20", "2021-13-01T00:00:00", "2023-02-29T00:00:00",
                            "2021-05-01T24:00:00", "0-01-01T00:00:00", "2021-05-01T10:20:30Z"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(DateParser::DTParse(bad), empty);
    }
}

}  // namespace
}  // namespace ulvo
