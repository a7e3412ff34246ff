#include "server/schema_migrations.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "server/account_store.h"
#include "server/open_database.h"
#include "server_test_client.h"

namespace ulvo::server {
namespace {

// A database of the first version, with a player on it, upgraded to the latest: nothing of the
// player is lost, and every hero the first version answered as owned stays owned, at one star at
// least. On PostgreSQL (ULVO_TEST_DB_URL) it runs in a schema of its own, on one connection.
TEST(SchemaMigrations, AnUpgradedDatabaseKeepsItsAccounts) {
    const auto folder = testing::PrivateFolder("migrations");
    const std::string url = testing::TestDatabaseUrl(folder);
    const bool postgres = IsPostgresUrl(url);
    const std::string schema = "upgrade_" + std::to_string(getpid());
    auto db = OpenDatabase(url, 1);
    if (postgres) {
        db->Transact(TransactionKind::Write, [&](SqlSession& s) {
            s.Run("CREATE SCHEMA " + schema);
            s.Run("SET search_path TO " + schema);
        });
    }
    ASSERT_EQ(SchemaMigrations::Apply(*db, 1), 1);
    db->Transact(TransactionKind::Write, [](SqlSession& s) {
        s.Run(
            "INSERT INTO accounts (id, uuid, name, email, password_hash, stage, wave, coin, slash_mastery,"
            " critical_mastery, luck_mastery, superior_strike, bulls_eye, make_it_rain, war_cry, doppelganger,"
            " diamonds, prestige, created_at) VALUES (7, 'u-7', 'Guest-7', NULL, NULL, 42, 3, 900, 5, 2, 1, 4, 1,"
            " 1, 1, 1, 120, 33, 0)");
        s.Run("INSERT INTO heroes (account_id, slug, level, star, shard) VALUES (7, 'vorel', 12, 0, 3)");
        s.Run("INSERT INTO heroes (account_id, slug, level, star, shard) VALUES (7, 'kessa', 4, 3, 20)");
        s.Run("INSERT INTO artifacts (account_id, artifact_id, level) VALUES (7, 2, 6)");
    });

    EXPECT_EQ(SchemaMigrations::Apply(*db), SchemaMigrations::Latest() - 1);
    EXPECT_EQ(SchemaMigrations::Current(*db), SchemaMigrations::Latest());
    db->Transact(TransactionKind::Read, [](SqlSession& s) {
        const std::optional<AccountRow> account = AccountStore::Find(s, 7);
        ASSERT_TRUE(account);
        EXPECT_EQ(account->stage, 42);
        EXPECT_EQ(account->coin, 900);
        EXPECT_EQ(account->commons[0], 5);
        EXPECT_EQ(account->diamonds, 120);
        EXPECT_EQ(account->prestige, 33);
        const std::vector<HeroRow> heroes = AccountStore::Heroes(s, 7);
        ASSERT_EQ(heroes.size(), 2U);
        for (const HeroRow& hero : heroes) {
            SCOPED_TRACE(hero.slug);
            EXPECT_TRUE(hero.owned);
            EXPECT_EQ(hero.star, hero.slug == "vorel" ? 1 : 3);
            EXPECT_EQ(hero.shard, hero.slug == "vorel" ? 3 : 20);
        }
        EXPECT_EQ(AccountStore::ArtifactLevel(s, 7, 2), 6);
    });
    if (postgres)
        db->Transact(TransactionKind::Write, [&](SqlSession& s) { s.Run("DROP SCHEMA " + schema + " CASCADE"); });
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::server
