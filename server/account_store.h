// The account statements, run inside a caller's transaction. Every statement is a prepared one
// with its values as parameters; the few column names in them come from fixed tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
};

struct HeroRow {
    std::string slug;
    int32_t level = 0;
    int32_t star = 0;
    int32_t shard = 0;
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
    static std::vector<HeroRow> Heroes(SqlSession& s, int64_t id);
    static std::vector<ArtifactRow> Artifacts(SqlSession& s, int64_t id);

    static void InsertToken(SqlSession& s, int64_t accountId, const std::string& hash, TokenTimes times);
    // The account of a token that has not expired.
    static std::optional<int64_t> AccountOfToken(SqlSession& s, const std::string& hash, int64_t now);
    // Ends a token still within its refresh window at graceUntil at the latest (its successor is
    // issued meanwhile) and returns its account: until then it still works, so that a client
    // whose answer was lost can go on with it or rotate it again.
    static std::optional<int64_t> RetireRefreshableToken(SqlSession& s, const std::string& hash, int64_t now,
                                                         int64_t graceUntil);
    // Whether a token is still within its refresh window.
    static bool IsRefreshable(SqlSession& s, const std::string& hash, int64_t now);
    static void DropStaleTokens(SqlSession& s, int64_t accountId, int64_t now);

    static void SetProgress(SqlSession& s, int64_t id, int32_t stage, int32_t wave, int64_t coin);
    static void SetCommon(SqlSession& s, int64_t id, size_t index, int32_t storedLevel);
    static void SetHeroLevel(SqlSession& s, int64_t id, const std::string& slug, int32_t level);
    static void SetHeroStar(SqlSession& s, int64_t id, const std::string& slug, int32_t star);
    static void AddHeroShard(SqlSession& s, int64_t id, const std::string& slug);
    static void SetArtifactLevel(SqlSession& s, int64_t id, int32_t artifactId, int32_t level);
    // Lowers the prestige balance to point when that is less (spending); never raises it.
    static void SpendPrestigeTo(SqlSession& s, int64_t id, int64_t point);
    // Adds points (up to MAX_BALANCE) and returns the new balance.
    static int64_t AddPrestige(SqlSession& s, int64_t id, int64_t points);
    // Takes cost diamonds when the balance holds them; returns the new balance, or nothing.
    static std::optional<int64_t> SpendDiamonds(SqlSession& s, int64_t id, int64_t cost);
};

}  // namespace ulvo::server
