// PostgreSQL going away under a running server: run only against the PostgreSQL of
// ULVO_TEST_DB_URL (scripts/test-server-postgres.sh), which also gives ULVO_TEST_PG_RESTART, the
// command that restarts it.
#include "server/postgres_database.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/open_database.h"
#include "server_test_client.h"

namespace ulvo::testing {
namespace {

class PostgresReconnect : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server::IsPostgresUrl(TestDatabaseUrl(folder_))) GTEST_SKIP() << "needs ULVO_TEST_DB_URL";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Several connections in the server's pool, all in use once.
    static void FillThePool(RunningServer& server, const std::string& token) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                ApiClient client = server.Client();
                for (int i = 0; i < 5; ++i) EXPECT_EQ(client.Get("profile", token).status, 200);
            });
        }
        for (auto& thread : threads) thread.join();
    }

    // The save's updates, one after another as the game sends them: not one may fail.
    static void EveryUpdateSucceeds(ApiClient& client, const std::string& token) {
        for (int stage = 1; stage <= 25; ++stage) {
            EXPECT_EQ(client.Post("coins", {{"stage", stage}, {"wave", 1}, {"coin", stage}}, token).status, 200)
                << "update " << stage;
        }
        EXPECT_EQ(client.Get("profile", token).body["data"]["profile"]["stage"], 25);
    }

    std::filesystem::path folder_ = PrivateFolder("reconnect");
};

TEST_F(PostgresReconnect, ConnectionsTheServerDroppedCostNoRequest) {
    RunningServer server;
    ApiClient client = server.Client();
    const std::string token = client.Guest();
    FillThePool(server, token);
    // What a restart does to every open connection.
    auto admin = server::OpenDatabase(TestDatabaseUrl(folder_), 1);
    admin->Transact(server::TransactionKind::SingleWrite, [](server::SqlSession& s) {
        s.Run(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
            " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    });
    EveryUpdateSucceeds(client, token);
}

TEST_F(PostgresReconnect, ARestartedServerCostsNoRequestOnceItIsBack) {
    const char* restart = std::getenv("ULVO_TEST_PG_RESTART");
    if (restart == nullptr || *restart == '\0') GTEST_SKIP() << "needs ULVO_TEST_PG_RESTART";
    RunningServer server;
    ApiClient client = server.Client();
    const std::string token = client.Guest();
    FillThePool(server, token);
    // The command returns once PostgreSQL accepts connections again.
    ASSERT_EQ(std::system(restart), 0);
    EveryUpdateSucceeds(client, token);
}

}  // namespace
}  // namespace ulvo::testing
