/*
 * Checks that control bytes, spaces and non-ASCII bytes are logged as %XX, while a percent sign
 * already sent stays as it is.
 */
#include "server/server_log.h"

#include <gtest/gtest.h>

namespace ulvo::server {
namespace {

TEST(ServerLog, WhatAClientSentCannotBreakALine) {
    struct Case {
        std::string text;
        std::string logged;
    };
    // The last case gives its length, 4, because the literal would otherwise end at the zero byte.
    for (const Case& c :
         {Case{"/api/v1/profile", "/api/v1/profile"}, Case{"/api/v1/%0aFAKE%20LOGLINE", "/api/v1/%0aFAKE%20LOGLINE"},
          Case{"/a\nFAKE 200", "/a%0AFAKE%20200"}, Case{"/\r\x1b[31m", "/%0D%1B[31m"},
          Case{"/caf\xc3\xa9", "/caf%C3%A9"}, Case{std::string("/a\0b", 4), "/a%00b"}}) {
        EXPECT_EQ(ServerLog::Escaped(c.text), c.logged);
    }
}

}  // namespace
}  // namespace ulvo::server
