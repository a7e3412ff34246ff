/*
 * Starts the embedded server on a database file and talks to it over HTTP as the game would. Start
 * returns null and fills the error string when it fails, so each test checks the pointer before
 * using the server. The servers are destroyed before their folder is removed, because they work on
 * a file inside it.
 */
#include "server/embedded_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "server_test_client.h"

namespace ulvo::testing {
namespace {

TEST(EmbeddedServer, StartsQuicklyOnLoopbackAndKeepsTheAccountAcrossRestarts) {
    const auto folder = PrivateFolder("embedded");
    // The test does not create the data folder, so Start has to.
    const auto dbFile = folder / "data" / "server.db";
    std::string token;
    {
        const auto before = std::chrono::steady_clock::now();
        std::string error;
        auto server = server::EmbeddedServer::Start(dbFile, &error);
        const auto took = std::chrono::steady_clock::now() - before;
        ASSERT_NE(server, nullptr) << error;
        // Headless game runs start one each time.
        EXPECT_LT(took, std::chrono::milliseconds(500));
        EXPECT_EQ(server->BaseUrl(), "http://127.0.0.1:" + std::to_string(server->Port()) + "/");
        ApiClient client(server->Port());
        // Kept outside the block because it must outlive the first server, which is destroyed at
        // the closing brace before the second opens the file.
        token = client.Guest();
        ASSERT_EQ(client.Post("coins", {{"stage", 7}, {"wave", 2}, {"coin", 99}}, token).status, 200);
    }
    std::string error;
    auto again = server::EmbeddedServer::Start(dbFile, &error);
    ASSERT_NE(again, nullptr) << error;
    // The second server may get another port, but the token from the first run still works because
    // it is stored in the file.
    const Answer profile = ApiClient(again->Port()).Get("profile", token);
    EXPECT_EQ(profile.status, 200);
    EXPECT_EQ(profile.body["data"]["profile"]["stage"], 7);
    again.reset();
    std::filesystem::remove_all(folder);
}

TEST(EmbeddedServer, AFolderItCannotWriteIsReportedNotThrown) {
    const auto folder = PrivateFolder("embedded_bad");
    // A plain file where a folder is needed fails for any user, unlike a permission setting, which
    // root would bypass.
    const auto blocker = folder / "file";
    std::ofstream(blocker) << "not a folder";
    std::string error;
    EXPECT_EQ(server::EmbeddedServer::Start(blocker / "server.db", &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(folder);
}

TEST(EmbeddedServer, AFileThatIsNoDatabaseIsKeptAsideAndAFreshOneServes) {
    const auto folder = PrivateFolder("embedded_garbage");
    const auto dbFile = folder / "server.db";
    std::ofstream(dbFile, std::ios::binary) << std::string(4096, '\x5a');
    std::string error;
    auto server = server::EmbeddedServer::Start(dbFile, &error);
    ASSERT_NE(server, nullptr) << error;
    EXPECT_FALSE(ApiClient(server->Port()).Guest().empty()) << "a guest can log in";
    // The unreadable file must survive byte for byte under the .bad name, so nothing is lost by
    // starting afresh.
    std::ifstream kept(folder / "server.db.bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(4096, '\x5a'));
    server.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::testing
