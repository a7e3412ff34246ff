#include "server/schema_migrations.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace ulvo::server {
namespace {

// Each version is a list of statements both engines accept. Keys are random (accounts) or
// natural (the rest), never one shared counter, so that a distributed engine spreads the writes.
const std::vector<std::vector<std::string_view>>& Versions() {
    static const std::vector<std::vector<std::string_view>> versions = {
        {
            "CREATE TABLE accounts ("
            " id BIGINT PRIMARY KEY,"
            " uuid TEXT NOT NULL UNIQUE,"
            " name TEXT NOT NULL,"
            " email TEXT UNIQUE,"
            " password_hash TEXT,"
            " stage INTEGER NOT NULL,"
            " wave INTEGER NOT NULL,"
            " coin BIGINT NOT NULL,"
            " slash_mastery INTEGER NOT NULL,"
            " critical_mastery INTEGER NOT NULL,"
            " luck_mastery INTEGER NOT NULL,"
            " superior_strike INTEGER NOT NULL,"
            " bulls_eye INTEGER NOT NULL,"
            " make_it_rain INTEGER NOT NULL,"
            " war_cry INTEGER NOT NULL,"
            " doppelganger INTEGER NOT NULL,"
            " diamonds BIGINT NOT NULL,"
            " prestige BIGINT NOT NULL,"
            " created_at BIGINT NOT NULL)",
            "CREATE TABLE heroes ("
            " account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,"
            " slug TEXT NOT NULL,"
            " level INTEGER NOT NULL,"
            " star INTEGER NOT NULL,"
            " shard INTEGER NOT NULL,"
            " PRIMARY KEY (account_id, slug))",
            "CREATE TABLE artifacts ("
            " account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,"
            " artifact_id INTEGER NOT NULL,"
            " level INTEGER NOT NULL,"
            " PRIMARY KEY (account_id, artifact_id))",
            "CREATE TABLE tokens ("
            " hash TEXT PRIMARY KEY,"
            " account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,"
            " expires_at BIGINT NOT NULL,"
            " refresh_until BIGINT NOT NULL)",
            "CREATE INDEX tokens_by_account ON tokens (account_id)",
        },
        // Heroes held toward unlocking are kept apart from owned ones (every row of version 1 was
        // answered as owned, and stays so, at one star at least); the stage of the last prestige,
        // the count of prestiges (a quest pays once in each run) and of starts of the game (the
        // dungeon entries and advert offers of one start); the credits counted against them.
        {
            "ALTER TABLE heroes ADD COLUMN owned INTEGER NOT NULL DEFAULT 1",
            "UPDATE heroes SET star = 1 WHERE star < 1",
            "ALTER TABLE accounts ADD COLUMN highest_stage INTEGER NOT NULL DEFAULT 0",
            "ALTER TABLE accounts ADD COLUMN prestige_run BIGINT NOT NULL DEFAULT 0",
            "ALTER TABLE accounts ADD COLUMN game_start BIGINT NOT NULL DEFAULT 0",
            "CREATE TABLE claims ("
            " account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,"
            " kind TEXT NOT NULL,"
            " claim_key TEXT NOT NULL,"
            " epoch BIGINT NOT NULL,"
            " times INTEGER NOT NULL,"
            " PRIMARY KEY (account_id, kind, claim_key))",
        },
    };
    return versions;
}

constexpr std::string_view CREATE_VERSION_TABLE =
    "CREATE TABLE IF NOT EXISTS schema_version (singleton INTEGER PRIMARY KEY, version INTEGER NOT NULL)";

}  // namespace

int SchemaMigrations::Latest() { return static_cast<int>(Versions().size()); }

// A write transaction even though it reports a number, because the version table is created here
// when it is absent.
int SchemaMigrations::Current(Database& db) {
    int version = 0;
    db.Transact(TransactionKind::Write, [&](SqlSession& session) {
        session.Run(CREATE_VERSION_TABLE);
        const SqlRows rows = session.Run("SELECT version FROM schema_version WHERE singleton = 1");
        // No row means that no version has been applied yet.
        version = rows.empty() ? 0 : static_cast<int>(rows.front().Int(0));
    });
    return version;
}

int SchemaMigrations::Apply(Database& db, int upTo) {
    int applied = 0;
    for (int next = Current(db) + 1; next <= std::min(upTo, Latest()); ++next) {
        bool appliedThis = false;
        db.Transact(TransactionKind::Write, [&](SqlSession& session) {
            appliedThis = false;
            // Re-read inside the transaction: another process may have applied it meanwhile.
            const SqlRows rows = session.Run("SELECT version FROM schema_version WHERE singleton = 1");
            const int current = rows.empty() ? 0 : static_cast<int>(rows.front().Int(0));
            if (current >= next) return;
            for (std::string_view statement : Versions()[static_cast<size_t>(next - 1)]) session.Run(statement);
            session.Run(
                "INSERT INTO schema_version (singleton, version) VALUES (1, $1)"
                " ON CONFLICT (singleton) DO UPDATE SET version = excluded.version",
                {static_cast<int64_t>(next)});
            appliedThis = true;
        });
        if (appliedThis) ++applied;
    }
    return applied;
}

}  // namespace ulvo::server
