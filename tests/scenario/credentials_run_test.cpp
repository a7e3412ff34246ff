// The login token of a run belongs to the server it came from: another --api-base never sees it,
// and a token that would forge a header is never stored nor sent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "scripted_run.h"
#include "support/account_json.h"
#include "support/scripted_responder.h"

namespace ulvo {
namespace {

constexpr const char* LOGIN = "/api/v1/auth/login";
constexpr const char* PROFILE = "/api/v1/profile";
constexpr const char* PLAY_A_LITTLE = "at 9 dump state.json\nat 9.1 quit\n";

// The process id in the name keeps test processes running side by side apart, and the removal
// drops what an earlier run with the same id left behind. The folder itself is not created here.
std::filesystem::path FreshDataFolder(const char* name) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvo-credentials-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(data);
    return data;
}

TEST(CredentialsRunTest, ATokenOfOneServerIsNeverSentToAnother) {
    const std::filesystem::path data = FreshDataFolder("two-servers");
    testing::ScriptedResponder first, second;
    first.Answer("POST", LOGIN, 200, testing::AccountJson("token-of-the-first").dump());
    first.Answer("GET", PROFILE, 200, testing::AccountJson("token-of-the-first").dump());
    second.Answer("POST", LOGIN, 200, testing::AccountJson("token-of-the-second").dump());
    second.Answer("GET", PROFILE, 200, testing::AccountJson("token-of-the-second").dump());
    // All three launches share one data folder, and the order matters: the first stores a token,
    // the second runs against another server with that token on disk, and the third returns to see
    // whether the first token outlived the second login.
    for (const auto* server : {&first, &second, &first}) {
        const testing::ScriptedRun run =
            testing::RunScript("two-servers", PLAY_A_LITTLE, "--api-base " + server->BaseUrl(), data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dumps.at("state.json")["login"]["onLogin"], true) << run.output;
    }
    // This loop would also pass with no requests at all; the login count below proves that the
    // second server was reached.
    for (const auto& request : second.Requests()) EXPECT_NE(request.authorization, "Bearer token-of-the-first");
    ASSERT_EQ(second.Count("POST", LOGIN), 1u) << "the second server is logged in to afresh";
    // The first launch logs in by POST, so the single profile request comes from the third launch,
    // resuming with its stored token. It is also the last request, which is why back() is checked.
    ASSERT_EQ(first.Count("GET", PROFILE), 1u) << "the first server's token is still the first's";
    EXPECT_EQ(first.Requests().back().authorization, "Bearer token-of-the-first");
    std::filesystem::remove_all(data);
}

TEST(CredentialsRunTest, ALoginAnswerWhoseTokenHoldsALineBreakIsRefused) {
    const std::filesystem::path data = FreshDataFolder("line-break");
    testing::ScriptedResponder server;
    // dump() escapes the line break, so the answer is valid JSON and the break appears only once
    // the token is parsed. Put into a header as it is, the text after it would become a header
    // line of its own, X-Injected.
    server.Answer("POST", LOGIN, 200, testing::AccountJson("abc\r\nX-Injected: yes").dump());
    // The second launch on the same folder is what would reveal a stored token. A refused login
    // still ends the run with exit code 0.
    for (int launch = 0; launch < 2; ++launch) {
        const testing::ScriptedRun run =
            testing::RunScript("line-break", PLAY_A_LITTLE, "--api-base " + server.BaseUrl(), data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dumps.at("state.json")["login"]["onLogin"], false);
    }
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.authorization, "");
        for (const std::string& name : request.headerNames) EXPECT_NE(name, "X-Injected");
    }
    EXPECT_EQ(server.Count("POST", LOGIN), 2u) << "nothing was stored: each launch logs in afresh";
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
