/*
 * Starts the game's in-process server on database files in various states and checks what it makes
 * of them. The tests share a pattern: make a private folder, run a server once to fill the
 * database, stop it, perhaps damage the files, then start again on the same path. The token from
 * the first run shows whether the account survived. Each server has to be stopped before the next
 * one opens its file and before the folder is removed.
 */
#include "server/embedded_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "server_test_client.h"
#include "support/database_damage.h"

namespace ulvo::testing {
namespace {

TEST(EmbeddedServer, StartsQuicklyOnLoopbackAndKeepsTheAccountAcrossRestarts) {
    const auto folder = PrivateFolder("embedded");
    // The test does not create the "data" folder itself, so starting the server has to cope with a
    // missing parent folder.
    const auto dbFile = folder / "data" / "server.db";
    // Declared outside the block because it must outlive the first server, which is destroyed at
    // the closing brace, before the second one opens the same file.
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
        token = client.Guest();
        ASSERT_EQ(client.Post("coins", {{"stage", 7}, {"wave", 2}, {"coin", 99}}, token).status, 200);
    }
    std::string error;
    auto again = server::EmbeddedServer::Start(dbFile, &error);
    ASSERT_NE(again, nullptr) << error;
    // The token was issued by the first server, so a 200 means that the login was stored in the
    // database and not just in memory.
    const Answer profile = ApiClient(again->Port()).Get("profile", token);
    EXPECT_EQ(profile.status, 200);
    EXPECT_EQ(profile.body["data"]["profile"]["stage"], 7);
    again.reset();
    std::filesystem::remove_all(folder);
}

TEST(EmbeddedServer, AFolderItCannotWriteIsReportedNotThrown) {
    const auto folder = PrivateFolder("embedded_bad");
    // A regular file stands where a folder is needed, so the database cannot be created below it
    // whatever rights the user running the test has.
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
    // Compares the content as well as the name: the file set aside must hold the same 4096 bytes.
    std::ifstream kept(folder / "server.db.bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(4096, '\x5a'));
    server.reset();
    std::filesystem::remove_all(folder);
}

// Reads in binary so that bytes are compared unchanged. A file that cannot be opened gives an
// empty string, so comparing with known text also fails when the file is missing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A database as a played game leaves it: one guest at stage 7, and the server stopped.
std::string PlayOnce(const std::filesystem::path& dbFile) {
    std::string error;
    auto server = server::EmbeddedServer::Start(dbFile, &error);
    // ASSERT_NE returns without a value and so cannot be used in a function that returns a string;
    // the check below leaves with an empty token instead. The server is a local, so it has stopped
    // by the time the caller gets the token.
    EXPECT_NE(server, nullptr) << error;
    if (!server) return {};
    ApiClient client(server->Port());
    std::string token = client.Guest();
    EXPECT_EQ(client.Post("coins", {{"stage", 7}, {"wave", 2}, {"coin", 99}}, token).status, 200);
    return token;
}

// A damaged database never locks the player out: it is kept aside (never deleted) and the server's
// own copy, made after the writes, is restored; the player's account is there again.
TEST(EmbeddedServer, ADamagedDatabaseIsKeptAsideAndItsCopyRestored) {
    for (const DatabaseDamage& damage : DATABASE_DAMAGES) {
        SCOPED_TRACE(damage.what);
        const auto folder = PrivateFolder("embedded_damaged");
        const auto dbFile = folder / "server.db";
        const std::string token = PlayOnce(dbFile);
        ASSERT_TRUE(std::filesystem::exists(folder / "server.db.backup")) << "the copy made after the writes";
        // Takes the usual name for a file set aside, so the damaged database has to go to the next
        // one, "server.db.bad.1", and this older file must stay untouched.
        std::ofstream(folder / "server.db.bad") << "kept from an earlier time";
        damage.apply(dbFile);
        // Read after the damage but before the start, because starting moves the file away and
        // puts the restored copy in its place.
        const std::string damaged = ReadFile(dbFile);

        std::string error;
        auto server = server::EmbeddedServer::Start(dbFile, &error);
        ASSERT_NE(server, nullptr) << error;
        EXPECT_EQ(server->Repair().outcome, server::DatabaseRepair::Outcome::Restored);
        EXPECT_EQ(server->Repair().keptAs, folder / "server.db.bad.1");
        EXPECT_EQ(ReadFile(folder / "server.db.bad.1"), damaged) << "kept whole";
        EXPECT_EQ(ReadFile(folder / "server.db.bad"), "kept from an earlier time") << "never replaced";
        const Answer profile = ApiClient(server->Port()).Get("profile", token);
        EXPECT_EQ(profile.status, 200);
        EXPECT_EQ(profile.body["data"]["profile"]["stage"], 7) << "the account came back with the copy";
        server.reset();
        std::filesystem::remove_all(folder);
    }
}

// Without a sound copy the server starts afresh, and a guest can log in and play.
TEST(EmbeddedServer, ADamagedDatabaseWithoutASoundCopyStartsAfresh) {
    for (const DatabaseDamage& damage : DATABASE_DAMAGES) {
        SCOPED_TRACE(damage.what);
        const auto folder = PrivateFolder("embedded_afresh");
        const auto dbFile = folder / "server.db";
        // The token is dropped, since this account is not expected to come back.
        PlayOnce(dbFile);
        damage.apply(dbFile);
        // The copy is damaged in the same way, which leaves nothing to restore from and leads to
        // Fresh instead of Restored.
        damage.apply(folder / "server.db.backup");

        std::string error;
        auto server = server::EmbeddedServer::Start(dbFile, &error);
        ASSERT_NE(server, nullptr) << error;
        EXPECT_EQ(server->Repair().outcome, server::DatabaseRepair::Outcome::Fresh);
        // No earlier file was set aside in this folder, so the plain name is free and gets no
        // number.
        EXPECT_EQ(server->Repair().keptAs, folder / "server.db.bad");
        ApiClient client(server->Port());
        const std::string token = client.Guest();
        ASSERT_FALSE(token.empty());
        EXPECT_EQ(client.Post("coins", {{"stage", 3}, {"wave", 0}, {"coin", 5}}, token).status, 200);
        server.reset();
        std::filesystem::remove_all(folder);
    }
}

// The counterpart of the damage tests: an ordinary restart must neither set the file aside nor
// lose the login.
TEST(EmbeddedServer, ASoundDatabaseIsLeftAsItIs) {
    const auto folder = PrivateFolder("embedded_sound");
    const auto dbFile = folder / "server.db";
    const std::string token = PlayOnce(dbFile);
    std::string error;
    auto server = server::EmbeddedServer::Start(dbFile, &error);
    ASSERT_NE(server, nullptr) << error;
    EXPECT_EQ(server->Repair().outcome, server::DatabaseRepair::Outcome::Sound);
    EXPECT_EQ(ApiClient(server->Port()).Get("profile", token).status, 200);
    EXPECT_FALSE(std::filesystem::exists(folder / "server.db.bad"));
    server.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::testing
