/*
 * Checks which web pages are allowed to read the server's answers. The first two tests ask a
 * policy object directly, with no server: which origins get headers, what a preflight returns and
 * which strings count as an origin. The last one repeats the questions over HTTP, which also
 * covers how the policy is joined to ordinary answers, errors included.
 */
#include "server/cors_policy.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include "server_test_client.h"

namespace ulvo::testing {
namespace {

using server::CorsPolicy;

constexpr const char* PAGE = "http://127.0.0.1:8080";

TEST(CorsPolicy, OnlyAnAllowedOriginGetsHeaders) {
    const CorsPolicy policy({PAGE});
    const server::ApiHeaders allowed = policy.AnswerHeaders(PAGE);
    EXPECT_EQ(server::HeaderValue(allowed, "Access-Control-Allow-Origin"), PAGE);
    // Tells caches that the answer depends on the Origin field, so a copy stored for one page is
    // not handed to another.
    EXPECT_EQ(server::HeaderValue(allowed, "Vary"), "Origin");
    // Matching is by the exact text: a missing origin, another port, a trailing slash and another
    // scheme each fail. Browsers send the word "null" for pages without a proper origin, such as
    // sandboxed ones.
    for (const char* other : {"", "http://127.0.0.1:8081", "http://127.0.0.1:8080/", "https://127.0.0.1:8080", "null"})
        EXPECT_TRUE(policy.AnswerHeaders(other).empty()) << other;
    EXPECT_TRUE(CorsPolicy({}).AnswerHeaders(PAGE).empty());
    EXPECT_FALSE(CorsPolicy({}).Preflight(PAGE));
    const auto preflight = policy.Preflight(PAGE);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(server::HeaderValue(preflight->headers, "Access-Control-Allow-Headers"), "Authorization, Content-Type");
}

TEST(CorsPolicy, OriginsAreSchemeHostAndPortOnly) {
    for (const char* good : {"https://game.example", "http://127.0.0.1:8080", "http://[::1]:8080"})
        EXPECT_TRUE(CorsPolicy::ValidOrigin(good)) << good;
    // In turn: nothing, a wildcard, no scheme, no host, a trailing slash, a space in the host, and
    // a scheme other than http or https.
    for (const char* bad : {"", "*", "game.example", "https://", "https://game.example/", "https://a b", "ftp://x"})
        EXPECT_FALSE(CorsPolicy::ValidOrigin(bad)) << bad;
}

// Over HTTP: the browser's preflight, then the request itself, and nothing for another origin.
TEST(CorsPolicy, TheServerAnswersPreflightsAndMarksAnswersForAllowedPages) {
    server::ServerSettings settings;
    settings.corsOrigins = {PAGE};
    RunningServer server(settings);
    httplib::Client http("127.0.0.1", server.Port());
    const httplib::Headers fromPage{{"Origin", PAGE}, {"Access-Control-Request-Method", "POST"}};
    auto preflight = http.Options("/api/v1/auth/login", fromPage);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), PAGE);
    EXPECT_EQ(preflight->get_header_value_count("Access-Control-Allow-Origin"), 1u);  // browsers refuse two
    auto login = http.Post("/api/v1/auth/login", {{"Origin", PAGE}}, R"({"type":"guest"})", "application/json");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    EXPECT_EQ(login->get_header_value("Access-Control-Allow-Origin"), PAGE);
    // No token is sent, hence 401. The header has to be on errors too, or the page's script could
    // not read the status.
    auto refused = http.Get("/api/v1/profile", {{"Origin", PAGE}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), PAGE);
    auto elsewhere =
        http.Post("/api/v1/auth/login", {{"Origin", "http://evil.example"}}, R"({"type":"guest"})", "application/json");
    ASSERT_TRUE(elsewhere);
    EXPECT_FALSE(elsewhere->has_header("Access-Control-Allow-Origin"));
    auto otherPreflight = http.Options("/api/v1/auth/login", {{"Origin", "http://evil.example"}});
    ASSERT_TRUE(otherPreflight);
    EXPECT_NE(otherPreflight->status, 204);
}

}  // namespace
}  // namespace ulvo::testing
