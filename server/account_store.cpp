#include "server/account_store.h"

#include <string_view>

#include "protocol/reward_rules.h"

namespace ulvo::server {
namespace {

// The columns of an account in AccountRow's order; commons follow COMMON_UPGRADES.
constexpr std::string_view ACCOUNT_COLUMNS =
    "id, uuid, name, email, stage, wave, coin, slash_mastery, critical_mastery, luck_mastery, superior_strike, "
    "bulls_eye, make_it_rain, war_cry, doppelganger, diamonds, prestige, highest_stage, prestige_run, game_start";

// NULLs do not compare equal in SQL, whereas two empty strings would, so accounts without an
// e-mail do not clash with one another or match a lookup for an empty one.
SqlValue OrNull(const std::string& text) { return text.empty() ? SqlValue(nullptr) : SqlValue(text); }

// A column name cannot be a bound parameter, so there is one ready statement for each upgrade,
// built on first use. An index out of range throws from at().
const std::string& SetCommonStatement(size_t index) {
    static const auto statements = [] {
        std::array<std::string, COMMON_UPGRADES.size()> built;
        for (size_t i = 0; i < built.size(); ++i) {
            built[i] = "UPDATE accounts SET " + std::string(COMMON_UPGRADES[i].column) + " = $1 WHERE id = $2";
        }
        return built;
    }();
    return statements.at(index);
}

HeroRow HeroOf(const SqlRow& row) {
    return {row.Text(0), static_cast<int32_t>(row.Int(1)), static_cast<int32_t>(row.Int(2)),
            static_cast<int32_t>(row.Int(3)), row.Int(4) != 0};
}

}  // namespace

// A new account starts at stage 1 with wave, coin and prestige at 0, and each upgrade at its
// startLevel. ON CONFLICT DO NOTHING covers every unique value, not just the id; the conflicting
// insert returns no row, which becomes false.
bool AccountStore::Insert(SqlSession& s, const NewAccount& a) {
    static const std::string insert = [] {
        std::string columns = "id, uuid, name, email, password_hash, stage, wave, coin, diamonds, prestige, created_at";
        std::string values = "$1, $2, $3, $4, $5, 1, 0, 0, $6, 0, $7";
        for (const CommonUpgrade& upgrade : COMMON_UPGRADES) {
            columns += ", " + std::string(upgrade.column);
            values += ", " + std::to_string(upgrade.startLevel);
        }
        return "INSERT INTO accounts (" + columns + ") VALUES (" + values + ") ON CONFLICT DO NOTHING RETURNING id";
    }();
    return !s.Run(insert, {a.id, a.uuid, a.name, OrNull(a.email), OrNull(a.passwordHash), a.diamonds, a.createdAt})
                .empty();
}

// Expects an address already normalised by the caller.
std::optional<std::pair<int64_t, std::string>> AccountStore::FindByEmail(SqlSession& s, const std::string& email) {
    const SqlRows rows = s.Run("SELECT id, password_hash FROM accounts WHERE email = $1", {email});
    if (rows.empty()) return std::nullopt;
    return std::make_pair(rows.front().Int(0), rows.front().Text(1));
}

std::optional<AccountRow> AccountStore::Find(SqlSession& s, int64_t id) {
    static const std::string select = "SELECT " + std::string(ACCOUNT_COLUMNS) + " FROM accounts WHERE id = $1";
    const SqlRows rows = s.Run(select, {id});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows.front();
    AccountRow account;
    size_t column = 0;
    account.id = row.Int(column++);
    account.uuid = row.Text(column++);
    account.name = row.Text(column++);
    account.email = row.Text(column++);
    account.stage = static_cast<int32_t>(row.Int(column++));
    account.wave = static_cast<int32_t>(row.Int(column++));
    account.coin = row.Int(column++);
    for (int32_t& level : account.commons) level = static_cast<int32_t>(row.Int(column++));
    account.diamonds = row.Int(column++);
    account.prestige = row.Int(column++);
    account.highestStage = static_cast<int32_t>(row.Int(column++));
    account.prestigeRun = row.Int(column++);
    account.gameStart = row.Int(column++);
    return account;
}

std::vector<HeroRow> AccountStore::Heroes(SqlSession& s, int64_t id) {
    std::vector<HeroRow> heroes;
    for (const SqlRow& row : s.Run("SELECT slug, level, star, shard, owned FROM heroes WHERE account_id = $1", {id}))
        heroes.push_back(HeroOf(row));
    return heroes;
}

std::optional<HeroRow> AccountStore::Hero(SqlSession& s, int64_t id, const std::string& slug) {
    const SqlRows rows =
        s.Run("SELECT slug, level, star, shard, owned FROM heroes WHERE account_id = $1 AND slug = $2", {id, slug});
    if (rows.empty()) return std::nullopt;
    return HeroOf(rows.front());
}

void AccountStore::Lock(SqlSession& s, int64_t id) {
    s.Run("UPDATE accounts SET game_start = game_start WHERE id = $1", {id});
}

std::optional<int32_t> AccountStore::ArtifactLevel(SqlSession& s, int64_t id, int32_t artifactId) {
    const SqlRows rows =
        s.Run("SELECT level FROM artifacts WHERE account_id = $1 AND artifact_id = $2", {id, int64_t{artifactId}});
    if (rows.empty()) return std::nullopt;
    return static_cast<int32_t>(rows.front().Int(0));
}

std::vector<ArtifactRow> AccountStore::Artifacts(SqlSession& s, int64_t id) {
    std::vector<ArtifactRow> artifacts;
    for (const SqlRow& row : s.Run("SELECT artifact_id, level FROM artifacts WHERE account_id = $1", {id})) {
        artifacts.push_back({static_cast<int32_t>(row.Int(0)), static_cast<int32_t>(row.Int(1))});
    }
    return artifacts;
}

void AccountStore::InsertToken(SqlSession& s, int64_t accountId, const std::string& hash, TokenTimes times) {
    s.Run("INSERT INTO tokens (hash, account_id, expires_at, refresh_until) VALUES ($1, $2, $3, $4)",
          {hash, accountId, times.expiresAt, times.refreshUntil});
}

// The expiry second itself no longer counts: a token with expires_at 1000 works at 999 and is
// refused at 1000.
std::optional<int64_t> AccountStore::AccountOfToken(SqlSession& s, const std::string& hash, int64_t now) {
    const SqlRows rows = s.Run("SELECT account_id FROM tokens WHERE hash = $1 AND expires_at > $2", {hash, now});
    if (rows.empty()) return std::nullopt;
    return rows.front().Int(0);
}

// Finding and deleting are one statement, so of two requests with the same token only one gets the
// account id. Tests refresh_until and not expires_at, which lets an expired token through.
std::optional<int64_t> AccountStore::TakeRefreshableToken(SqlSession& s, const std::string& hash, int64_t now) {
    const SqlRows rows =
        s.Run("DELETE FROM tokens WHERE hash = $1 AND refresh_until > $2 RETURNING account_id", {hash, now});
    if (rows.empty()) return std::nullopt;
    return rows.front().Int(0);
}

// The exact opposite of the test in TakeRefreshableToken, so a token that can still be refreshed
// is kept.
void AccountStore::DropStaleTokens(SqlSession& s, int64_t accountId, int64_t now) {
    s.Run("DELETE FROM tokens WHERE account_id = $1 AND refresh_until <= $2", {accountId, now});
}

void AccountStore::SetProgress(SqlSession& s, int64_t id, int32_t stage, int32_t wave, int64_t coin) {
    s.Run("UPDATE accounts SET stage = $1, wave = $2, coin = $3 WHERE id = $4",
          {int64_t{stage}, int64_t{wave}, coin, id});
}

void AccountStore::SetCommon(SqlSession& s, int64_t id, size_t index, int32_t storedLevel) {
    s.Run(SetCommonStatement(index), {int64_t{storedLevel}, id});
}

bool AccountStore::SetHeroLevel(SqlSession& s, int64_t id, const std::string& slug, int32_t level) {
    return !s.Run("UPDATE heroes SET level = $1 WHERE account_id = $2 AND slug = $3 AND owned = 1 RETURNING slug",
                  {int64_t{level}, id, slug})
                .empty();
}

void AccountStore::SetHeroStarAndShards(SqlSession& s, int64_t id, const std::string& slug, int32_t star,
                                        int32_t shard) {
    s.Run("UPDATE heroes SET star = $1, shard = $2 WHERE account_id = $3 AND slug = $4",
          {int64_t{star}, int64_t{shard}, id, slug});
}

void AccountStore::CreditShards(SqlSession& s, int64_t id, const std::string& slug, int32_t shards) {
    s.Run(
        "INSERT INTO heroes (account_id, slug, level, star, shard, owned) VALUES ($1, $2, 0, 0, $3, 0)"
        " ON CONFLICT (account_id, slug) DO UPDATE SET shard = CASE"
        " WHEN CAST(heroes.shard AS BIGINT) + excluded.shard > CAST($4 AS BIGINT) THEN CAST($4 AS INTEGER)"
        " ELSE heroes.shard + excluded.shard END",
        {id, slug, int64_t{shards}, MAX_BALANCE});
    s.Run(
        "UPDATE heroes SET owned = 1, star = CASE WHEN star < $1 THEN $1 ELSE star END, shard = shard - $2"
        " WHERE account_id = $3 AND slug = $4 AND owned = 0 AND shard >= $2",
        {int64_t{reward_rules::UNLOCKED_STARS}, int64_t{reward_rules::UNLOCK_SHARDS}, id, slug});
}

void AccountStore::AddArtifact(SqlSession& s, int64_t id, int32_t artifactId, int32_t level) {
    s.Run("INSERT INTO artifacts (account_id, artifact_id, level) VALUES ($1, $2, $3)",
          {id, int64_t{artifactId}, int64_t{level}});
}

void AccountStore::SetArtifactLevel(SqlSession& s, int64_t id, int32_t artifactId, int32_t level) {
    s.Run("UPDATE artifacts SET level = $1 WHERE account_id = $2 AND artifact_id = $3",
          {int64_t{level}, id, int64_t{artifactId}});
}

// Adds points but stops at MAX_BALANCE. The stored value is compared with the limit minus the
// points, because adding first could overflow BIGINT. With a limit of 1000 and 990 stored, 20
// points give 990 > 980 and so 1000, while 5 points give 995. Points must lie between 0 and the
// limit.
int64_t AccountStore::AddPrestige(SqlSession& s, int64_t id, int64_t points) {
    const SqlRows rows = s.Run(
        "UPDATE accounts SET prestige = CASE WHEN prestige > CAST($1 AS BIGINT) - CAST($2 AS BIGINT)"
        " THEN CAST($1 AS BIGINT) ELSE prestige + CAST($2 AS BIGINT) END"
        " WHERE id = $3 RETURNING prestige",
        {MAX_BALANCE, points, id});
    // The update has no condition but the id, so no row back means that the account does not
    // exist.
    if (rows.empty()) throw SqlError(SqlError::Kind::Other, "no account " + std::to_string(id));
    return rows.front().Int(0);
}

std::optional<int64_t> AccountStore::SpendPrestige(SqlSession& s, int64_t id, int64_t cost) {
    const SqlRows rows = s.Run(
        "UPDATE accounts SET prestige = prestige - CAST($1 AS BIGINT)"
        " WHERE id = $2 AND prestige >= CAST($1 AS BIGINT) RETURNING prestige",
        {cost, id});
    if (rows.empty()) return std::nullopt;
    return rows.front().Int(0);
}

void AccountStore::AddDiamonds(SqlSession& s, int64_t id, int64_t diamonds) {
    s.Run(
        "UPDATE accounts SET diamonds = CASE WHEN diamonds > CAST($1 AS BIGINT) - CAST($2 AS BIGINT)"
        " THEN CAST($1 AS BIGINT) ELSE diamonds + CAST($2 AS BIGINT) END WHERE id = $3",
        {MAX_BALANCE, diamonds, id});
}

void AccountStore::SetBalances(SqlSession& s, int64_t id, std::optional<int64_t> diamonds,
                               std::optional<int64_t> points) {
    if (diamonds) s.Run("UPDATE accounts SET diamonds = CAST($1 AS BIGINT) WHERE id = $2", {*diamonds, id});
    if (points) s.Run("UPDATE accounts SET prestige = CAST($1 AS BIGINT) WHERE id = $2", {*points, id});
}

void AccountStore::Import(SqlSession& s, int64_t id, const B_ImportAccount& record) {
    s.Run("UPDATE accounts SET stage = $1, highest_stage = $2, diamonds = $3, prestige = $4 WHERE id = $5",
          {int64_t{record.stage}, int64_t{record.highest_stage}, int64_t{record.diamonds}, int64_t{record.point}, id});
    for (const B_ImportHero& hero : record.heroes)
        s.Run(
            "INSERT INTO heroes (account_id, slug, level, star, shard, owned) VALUES ($1, $2, $3, $4, $5, 1)"
            " ON CONFLICT (account_id, slug) DO UPDATE SET level = excluded.level, star = excluded.star,"
            " shard = excluded.shard, owned = 1",
            {id, hero.slug, int64_t{hero.level}, int64_t{hero.star}, int64_t{hero.shard}});
    for (const D_HeroShard& held : record.barracks)
        s.Run(
            "INSERT INTO heroes (account_id, slug, level, star, shard, owned) VALUES ($1, $2, 0, 0, $3, 0)"
            " ON CONFLICT (account_id, slug) DO UPDATE SET shard = excluded.shard WHERE heroes.owned = 0",
            {id, held.slug, int64_t{held.shard}});
    for (const B_ImportArtifact& artifact : record.artifacts)
        s.Run(
            "INSERT INTO artifacts (account_id, artifact_id, level) VALUES ($1, $2, $3)"
            " ON CONFLICT (account_id, artifact_id) DO UPDATE SET level = excluded.level",
            {id, int64_t{artifact.id}, int64_t{artifact.level}});
}

void AccountStore::StartNewRun(SqlSession& s, int64_t id, int32_t prestigeStage) {
    static const std::string reset = [] {
        std::string statement = "UPDATE accounts SET stage = 1, wave = 0, coin = 0";
        for (const CommonUpgrade& upgrade : COMMON_UPGRADES)
            statement += ", " + std::string(upgrade.column) + " = " + std::to_string(upgrade.startLevel);
        return statement + ", highest_stage = $1, prestige_run = prestige_run + 1 WHERE id = $2";
    }();
    s.Run(reset, {int64_t{prestigeStage}, id});
    s.Run("UPDATE heroes SET level = 1 WHERE account_id = $1 AND owned = 1 AND level > 0", {id});
}

void AccountStore::CountGameStart(SqlSession& s, int64_t id) {
    s.Run("UPDATE accounts SET game_start = game_start + 1 WHERE id = $1", {id});
}

bool AccountStore::Claim(SqlSession& s, int64_t id, std::string_view kind, const std::string& key, int64_t epoch,
                         int32_t limit) {
    return !s.Run(
                 "INSERT INTO claims (account_id, kind, claim_key, epoch, times) VALUES ($1, $2, $3, $4, 1)"
                 " ON CONFLICT (account_id, kind, claim_key) DO UPDATE SET"
                 " times = CASE WHEN claims.epoch = excluded.epoch THEN claims.times + 1 ELSE 1 END,"
                 " epoch = excluded.epoch"
                 " WHERE claims.epoch <> excluded.epoch OR claims.times < CAST($5 AS INTEGER)"
                 " RETURNING times",
                 {id, std::string(kind), key, epoch, int64_t{limit}})
                .empty();
}

// The WHERE clause tests the balance in the statement that lowers it, so two purchases cannot both
// spend the same diamonds. A cost of 100 takes 100 down to 0, but with 99 nothing changes and the
// result is empty, as it is for an unknown account.
std::optional<int64_t> AccountStore::SpendDiamonds(SqlSession& s, int64_t id, int64_t cost) {
    const SqlRows rows = s.Run(
        "UPDATE accounts SET diamonds = diamonds - CAST($1 AS BIGINT)"
        " WHERE id = $2 AND diamonds >= CAST($1 AS BIGINT) RETURNING diamonds",
        {cost, id});
    if (rows.empty()) return std::nullopt;
    return rows.front().Int(0);
}

}  // namespace ulvo::server
