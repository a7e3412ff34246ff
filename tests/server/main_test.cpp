// The ulvo-server program: its subcommands, its request log, and two processes sharing one
// database as they would behind a load balancer.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "server_test_client.h"
#include "support/server_process.h"

namespace ulvo::testing {
namespace {

// The tests run this program as a child process, so what they check is exit codes, HTTP answers
// and log text.
const std::string SERVER = ServerProcess::PROGRAM;

// Returns the raw status of std::system, which is 0 only when the command ran and exited with 0.
// Callers therefore compare with 0 alone: any failure at all satisfies an EXPECT_NE.
int Shell(const std::string& command) { return std::system(command.c_str()); }

class ServerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // folder_ is initialised before SetUp runs, so the path is ready here. The schema has to
        // exist before a test adds a user or starts a server.
        db_ = TestDatabaseUrl(folder_);
        ASSERT_EQ(Shell(SERVER + " migrate --db '" + db_ + "' 2>/dev/null"), 0);
    }
    // Removes the SQLite file with its folder; a database named by ULVO_TEST_DB_URL stays, along
    // with its accounts.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_ = PrivateFolder("program");
    std::string db_;
};

TEST_F(ServerProgramTest, AnAddedUserLogsInAndTheLogHoldsNoSecret) {
    // The process id keeps the address new on a database that outlives the run, where a fixed one
    // would make the first add fail.
    const std::string email = "keeper" + std::to_string(getpid()) + "@example.org";
    const std::string password = "s3cret-passphrase";
    ASSERT_EQ(Shell("echo '" + password + "' | " + SERVER + " user add " + email + " --db '" + db_ + "' 2>/dev/null"),
              0);
    // A second add of the same e-mail must fail and leave the account alone: the login below still
    // uses the first password.
    EXPECT_NE(Shell("echo other | " + SERVER + " user add " + email + " --db '" + db_ + "' 2>/dev/null"), 0);

    ServerProcess server(db_);
    ApiClient client(server.Port());
    const Answer login = client.Post("auth/login", {{"type", "tolvik"}, {"email", email}, {"password", password}});
    ASSERT_EQ(login.status, 200);
    const std::string token = login.body["data"]["profile"]["token"];
    EXPECT_EQ(client.Post("skills/upgrade", {{"skill_slug", "war-cry"}, {"level", 2}, {"coin", 0}}, token).status, 200);
    EXPECT_EQ(client.Post("auth/login", {{"type", "tolvik"}, {"email", email}, {"password", "guess"}}).status, 500);

    EXPECT_EQ(server.Stop(), 0);
    const std::string& log = server.Output();
    EXPECT_NE(log.find("POST /api/v1/auth/login 200"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /api/v1/skills/upgrade 200"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /api/v1/auth/login 500"), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(log.find(password), std::string::npos);
    // The slug was sent in the upgrade's body and is in no request path, so finding it would mean
    // a body was logged.
    EXPECT_EQ(log.find("war-cry"), std::string::npos) << "no body in the log";
}

TEST_F(ServerProgramTest, TwoProcessesServeOneAccountAlternatelyAndStayConsistent) {
    ServerProcess first(db_);
    ServerProcess second(db_);
    ApiClient a(first.Port());
    ApiClient b(second.Port());
    std::string token = a.Guest();
    // The save chain alternating between the two, with a token rotated on one and used on the other.
    for (int stage = 1; stage <= 6; ++stage) {
        // Odd stages go to b and even ones to a, so stage 1 already uses on b a token that a
        // issued.
        ApiClient& client = stage % 2 == 0 ? a : b;
        ASSERT_EQ(client.Post("coins", {{"stage", stage}, {"wave", 1}, {"coin", stage * 10}}, token).status, 200);
        ASSERT_EQ(
            client.Post("skills/upgrade", {{"skill_slug", "war-cry"}, {"level", stage}, {"coin", 0}}, token).status,
            200);
        // Stage 3 runs on b, which replaces the token. The old one must fail on a at once, and
        // stage 4 then uses the new one on a.
        if (stage == 3) {
            const Answer refreshed =
                b.Post("auth/refreshToken", {{"email", ""}, {"name", ""}, {"token", token}}, token);
            ASSERT_EQ(refreshed.status, 200);
            EXPECT_EQ(a.Get("profile", token).status, 401);
            token = refreshed.body["data"]["profile"]["token"];
        }
    }
    const json fromA = a.Get("profile", token).body["data"];
    EXPECT_EQ(fromA, b.Get("profile", token).body["data"]);
    EXPECT_EQ(fromA["profile"]["stage"], 6);
    // Index 6 is war-cry, raised by one level per stage, three times through each process.
    EXPECT_EQ(fromA["commons"][6]["pivot"]["level"], 6);

    // Spends through both at once add up exactly: 300 diamonds buy six 50-diamond chests.
    std::atomic<int> bought{0};
    std::vector<std::thread> threads;
    for (ApiClient* client : {&a, &b}) {
        // bought is shared by reference, so it is read only after both joins. Of the 20 attempts
        // 14 must be refused; a balance read stale by one process would let a seventh through.
        threads.emplace_back([client, token, &bought] {
            for (int i = 0; i < 10; ++i)
                if (client->Post("gacha", {{"chest_id", 1}}, token).status == 200) ++bought;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(bought.load(), 6);
    EXPECT_EQ(b.Get("profile", token).body["data"]["certificates"][0]["pivot"]["amount"], "0");
}

TEST(ServerProgram, RefusesPlainHttpBeyondLoopbackAndBadArguments) {
    const auto folder = PrivateFolder("program_args");
    const std::string db = (folder / "s.db").string();
    // A refusal has to end the program by itself: had serve accepted the address, this call would
    // block instead of failing.
    EXPECT_NE(Shell(SERVER + " --config /nonexistent serve --listen 0.0.0.0:0 --db " + db + " 2>/dev/null"), 0);
    EXPECT_NE(Shell(SERVER + " --config /nonexistent serve --listen nowhere --db " + db + " 2>/dev/null"), 0);
    EXPECT_NE(Shell(SERVER + " frobnicate 2>/dev/null"), 0);
    EXPECT_EQ(Shell(SERVER + " --help >/dev/null"), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::testing
