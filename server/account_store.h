// The account statements, run inside a caller's transaction. Every statement is a prepared one
// with its values as parameters; the few column names in them come from fixed tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/request_bodies.h"
#include "server/common_upgrades.h"
#include "server/database.h"

namespace ulvo::server {

struct AccountRow {
    int64_t id = 0;
    std::string uuid;
    std::string name;
    std::string email;  // empty for a guest
    int32_t stage = 1;
    int32_t wave = 0;
    int64_t coin = 0;
    std::array<int32_t, COMMON_UPGRADES.size()> commons{};  // stored levels
    int64_t diamonds = 0;
    int64_t prestige = 0;
    int32_t highestStage = 0;  // the stage of the last prestige
    int64_t prestigeRun = 0;   // prestiges so far
    int64_t gameStart = 0;     // starts of the game (logins and profile fetches) so far
};

struct HeroRow {
    std::string slug;
    int32_t level = 0;
    int32_t star = 0;
    int32_t shard = 0;
    bool owned = true;  // false: the shards are held toward unlocking it
};

struct ArtifactRow {
    int32_t artifactId = 0;
    int32_t level = 0;
};

struct NewAccount {
    int64_t id = 0;
    std::string uuid;
    std::string name;
    std::string email;         // empty for a guest
    std::string passwordHash;  // empty for a guest
    int64_t diamonds = 0;
    int64_t createdAt = 0;
};

// Token times in seconds since the epoch.
struct TokenTimes {
    int64_t expiresAt = 0;     // usable until
    int64_t refreshUntil = 0;  // may be rotated until
};

// Balances never pass what the answers' 32-bit fields can carry.
inline constexpr int64_t MAX_BALANCE = 2'147'483'647;

class AccountStore {
public:
    // False when the id, uuid or e-mail is taken.
    static bool Insert(SqlSession& s, const NewAccount& account);
    // (id, password hash) of the account with that e-mail.
    static std::optional<std::pair<int64_t, std::string>> FindByEmail(SqlSession& s, const std::string& email);
    static std::optional<AccountRow> Find(SqlSession& s, int64_t id);
    // Every hero row, owned or held toward unlocking.
    static std::vector<HeroRow> Heroes(SqlSession& s, int64_t id);
    static std::optional<HeroRow> Hero(SqlSession& s, int64_t id, const std::string& slug);
    static std::vector<ArtifactRow> Artifacts(SqlSession& s, int64_t id);
    static std::optional<int32_t> ArtifactLevel(SqlSession& s, int64_t id, int32_t artifactId);
    // Takes the account's row lock for the rest of the transaction, so that transactions that
    // read a balance and then change it take turns (PostgreSQL reads committed data).
    static void Lock(SqlSession& s, int64_t id);

    static void InsertToken(SqlSession& s, int64_t accountId, const std::string& hash, TokenTimes times);
    // The account of a token that has not expired.
    static std::optional<int64_t> AccountOfToken(SqlSession& s, const std::string& hash, int64_t now);
    // Removes a token still within its refresh window and returns its account; of two rotations
    // of one token only one finds it.
    static std::optional<int64_t> TakeRefreshableToken(SqlSession& s, const std::string& hash, int64_t now);
    static void DropStaleTokens(SqlSession& s, int64_t accountId, int64_t now);

    static void SetProgress(SqlSession& s, int64_t id, int32_t stage, int32_t wave, int64_t coin);
    static void SetCommon(SqlSession& s, int64_t id, size_t index, int32_t storedLevel);
    // The level of an owned hero; false (nothing changed) when the account does not own it.
    static bool SetHeroLevel(SqlSession& s, int64_t id, const std::string& slug, int32_t level);
    static void SetHeroStarAndShards(SqlSession& s, int64_t id, const std::string& slug, int32_t star, int32_t shard);
    // Adds shards to a hero; one not owned that then holds UNLOCK_SHARDS is unlocked with them
    // spent, at UNLOCKED_STARS (reward_rules.h). Counts stop at 2^31-1.
    static void CreditShards(SqlSession& s, int64_t id, const std::string& slug, int32_t shards);
    static void AddArtifact(SqlSession& s, int64_t id, int32_t artifactId, int32_t level);
    static void SetArtifactLevel(SqlSession& s, int64_t id, int32_t artifactId, int32_t level);
    // Adds points (up to MAX_BALANCE) and returns the new balance.
    static int64_t AddPrestige(SqlSession& s, int64_t id, int64_t points);
    // Takes cost points when the balance holds them; returns the new balance, or nothing.
    static std::optional<int64_t> SpendPrestige(SqlSession& s, int64_t id, int64_t cost);
    // Takes cost diamonds when the balance holds them; returns the new balance, or nothing.
    static std::optional<int64_t> SpendDiamonds(SqlSession& s, int64_t id, int64_t cost);
    // Adds diamonds (up to MAX_BALANCE).
    static void AddDiamonds(SqlSession& s, int64_t id, int64_t diamonds);
    // A developer's credit: the balance set as given.
    static void SetBalances(SqlSession& s, int64_t id, std::optional<int64_t> diamonds, std::optional<int64_t> points);
    // A local save's record taken over: the stages and balances set as given; the heroes owned at
    // their levels, stars and shards; the heroes held toward unlocking with their shards (an owned
    // one is left as it is); the artifacts at their levels.
    static void Import(SqlSession& s, int64_t id, const B_ImportAccount& record);
    // A prestige: the run starts over (stage 1, no gold or kills, the upgrades at their start
    // levels, every hero above level 0 at level 1), the stage of it kept and the run counted.
    static void StartNewRun(SqlSession& s, int64_t id, int32_t prestigeStage);
    // Counts a start of the game: the dungeon entries and advert offers of the last start refill.
    static void CountGameStart(SqlSession& s, int64_t id);
    // Counts one credit of (kind, key) within epoch; false (nothing counted) when limit of them
    // were counted in that epoch already. A credit of a new epoch counts from 1.
    static bool Claim(SqlSession& s, int64_t id, std::string_view kind, const std::string& key, int64_t epoch,
                      int32_t limit);
};

}  // namespace ulvo::server
