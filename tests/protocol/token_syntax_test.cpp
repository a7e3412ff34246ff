// Bearer tokens: only the token characters of RFC 6750 pass, so none can forge a header.
#include "protocol/token_syntax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ulvo {
namespace {

TEST(TokenSyntaxTest, OnlyTheTokenCharactersPass) {
    for (const std::string& token : std::vector<std::string>{"abc", "0f3a9c", "eyJhbGciOiJIUzI1NiJ9.c2VjcmV0.s1gn-_~+/",
                                                             "YWJj==", "a", std::string(MAX_TOKEN_LENGTH, 'x')})
        EXPECT_TRUE(IsBearerToken(token)) << token;
    for (const std::string& token : std::vector<std::string>{
             "", "abc\r\nX-Injected: yes", "abc\n", "ab c", "abc\t", std::string("ab\0c", 4), "=abc", "==", "ab=c",
             "tok\xc3\xa9", "a\"b", "a,b", "a;b", std::string(MAX_TOKEN_LENGTH + 1, 'x')})
        EXPECT_FALSE(IsBearerToken(token)) << token;
}

}  // namespace
}  // namespace ulvo
