#include "server/account_service.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

#include "numbers/big_integer.h"
#include "numbers/game_formulas.h"
#include "numbers/level_bounds.h"
#include "server/api_error.h"
#include "server/bearer_token.h"
#include "server/password_hash.h"
#include "server/sodium_init.h"

namespace ulvo::server {
namespace {

// The stage from which a prestige grants points.
constexpr int32_t PRESTIGE_STAGE = 25;
constexpr int ACCOUNT_ID_ATTEMPTS = 8;

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string RandomUuid() {
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    std::array<char, 33> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    const std::string h(hex.data(), 32);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

std::mt19937_64& ThreadRandom() {
    thread_local std::mt19937_64 random = [] {
        std::mt19937_64::result_type seed = 0;
        randombytes_buf(&seed, sizeof seed);
        return std::mt19937_64(seed);
    }();
    return random;
}

// A body's values within the protocol's bounds.
template <typename Body>
void RequireWithinBounds(const Body& body) {
    if (std::string problem = BoundsProblem(body); !problem.empty()) throw ApiError::BadRequest(problem);
}

const HeroEntry& RequireHero(const GameContent& content, const std::string& slug) {
    const HeroEntry* hero = content.FindHero(slug);
    if (hero == nullptr) throw ApiError::BadRequest("There is no hero \"" + slug + "\"");
    return *hero;
}

}  // namespace

AccountService::AccountService(Database& db, const GameContent& content, const ServerSettings& settings)
    : db_(db), content_(content), settings_(settings), gacha_(content) {
    SodiumInit::Require();
}

std::string AccountService::NormalisedEmail(std::string email) {
    std::transform(email.begin(), email.end(), email.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return email;
}

TokenTimes AccountService::FreshTokenTimes() const {
    const int64_t now = Now();
    return {now + settings_.tokenLifetimeSeconds,
            now + std::max(settings_.refreshWindowSeconds, settings_.tokenLifetimeSeconds)};
}

int64_t AccountService::CreateAccount(SqlSession& s, NewAccount account) {
    const bool guest = account.name.empty();
    for (int attempt = 0; attempt < ACCOUNT_ID_ATTEMPTS; ++attempt) {
        // Random ids within the answers' 32-bit field, so that no counter row is shared by every insert.
        account.id = static_cast<int64_t>(randombytes_uniform(2'147'483'646U)) + 1;
        account.uuid = RandomUuid();
        if (guest) account.name = "Guest-" + std::to_string(account.id);
        if (AccountStore::Insert(s, account)) return account.id;
    }
    throw SqlError(SqlError::Kind::Other, "no free account id found");
}

AccountView AccountService::ViewOf(SqlSession& s, int64_t accountId) {
    auto account = AccountStore::Find(s, accountId);
    // A token of an account removed meanwhile.
    if (!account) throw ApiError::Unauthorized();
    return {*account, AccountStore::Heroes(s, accountId), AccountStore::Artifacts(s, accountId)};
}

D_LoginData AccountService::IssueAndDescribe(SqlSession& s, int64_t accountId) {
    const std::string token = BearerToken::Generate();
    AccountStore::DropStaleTokens(s, accountId, Now());
    AccountStore::InsertToken(s, accountId, BearerToken::Hash(token), FreshTokenTimes());
    return AnswerData::Login(ViewOf(s, accountId), content_, token);
}

D_LoginData AccountService::GuestLogin() {
    D_LoginData data;
    db_.Transact(TransactionKind::Write, [&](SqlSession& s) {
        NewAccount account;
        account.diamonds = settings_.startDiamonds;
        account.createdAt = Now();
        data = IssueAndDescribe(s, CreateAccount(s, account));
    });
    return data;
}

D_LoginData AccountService::EmailLogin(const B_TolvikLogin& login) {
    std::optional<std::pair<int64_t, std::string>> found;
    db_.Transact(TransactionKind::Read,
                 [&](SqlSession& s) { found = AccountStore::FindByEmail(s, NormalisedEmail(login.email)); });
    // The slow check runs outside any transaction, so that it holds no connection or lock.
    if (!PasswordHash::Verify(login.password, found ? &found->second : nullptr)) throw ApiError::WrongCredentials();
    D_LoginData data;
    db_.Transact(TransactionKind::Write, [&](SqlSession& s) { data = IssueAndDescribe(s, found->first); });
    return data;
}

bool AccountService::AddEmailAccount(const std::string& email, const std::string& password) {
    const std::string normalised = NormalisedEmail(email);
    NewAccount account;
    account.email = normalised;
    account.passwordHash = PasswordHash::Create(password);
    account.name = normalised.substr(0, normalised.find('@'));
    account.diamonds = settings_.startDiamonds;
    account.createdAt = Now();
    bool added = false;
    db_.Transact(TransactionKind::Write, [&](SqlSession& s) {
        added = !AccountStore::FindByEmail(s, normalised) && CreateAccount(s, account) != 0;
    });
    return added;
}

void AccountService::WithAccount(TransactionKind kind, const BearerValue& token,
                                 const std::function<void(SqlSession&, int64_t)>& work) {
    if (!token) throw ApiError::Unauthorized();
    const std::string hash = BearerToken::Hash(*token);
    db_.Transact(kind, [&](SqlSession& s) {
        const auto accountId = AccountStore::AccountOfToken(s, hash, Now());
        if (!accountId) throw ApiError::Unauthorized();
        work(s, *accountId);
    });
}

D_ProfileData AccountService::Profile(const BearerValue& token) {
    D_ProfileData data;
    WithAccount(TransactionKind::Read, token,
                [&](SqlSession& s, int64_t id) { data = AnswerData::Profile(ViewOf(s, id), content_); });
    return data;
}

D_LoginData AccountService::Refresh(const BearerValue& token) {
    if (!token) throw ApiError::Unauthorized();
    const std::string hash = BearerToken::Hash(*token);
    D_LoginData data;
    db_.Transact(TransactionKind::Write, [&](SqlSession& s) {
        const int64_t now = Now();
        const auto accountId = AccountStore::RetireRefreshableToken(
            s, hash, now, now + std::max<int64_t>(0, settings_.refreshGraceSeconds));
        if (!accountId) throw ApiError::Unauthorized();
        data = IssueAndDescribe(s, *accountId);
    });
    return data;
}

void AccountService::UpdateCoin(const BearerValue& token, const B_UpdateCoin& body) {
    RequireWithinBounds(body);
    WithAccount(TransactionKind::SingleWrite, token,
                [&](SqlSession& s, int64_t id) { AccountStore::SetProgress(s, id, body.stage, body.wave, body.coin); });
}

void AccountService::UpdateSkill(const BearerValue& token, const B_UpdateSkill& body) {
    RequireWithinBounds(body);
    const auto index = static_cast<size_t>(IndexOfCommon(body.skill_slug));
    WithAccount(TransactionKind::SingleWrite, token,
                [&](SqlSession& s, int64_t id) { AccountStore::SetCommon(s, id, index, body.level); });
}

void AccountService::UpdateHero(const BearerValue& token, const B_UpdateHero& body) {
    RequireHero(content_, body.hero_slug);
    RequireWithinBounds(body);
    WithAccount(TransactionKind::SingleWrite, token,
                [&](SqlSession& s, int64_t id) { AccountStore::SetHeroLevel(s, id, body.hero_slug, body.level); });
}

void AccountService::UpdateBarrack(const BearerValue& token, const B_UpdateBarrack& body) {
    RequireHero(content_, body.hero_slug);
    RequireWithinBounds(body);
    WithAccount(TransactionKind::SingleWrite, token,
                [&](SqlSession& s, int64_t id) { AccountStore::SetHeroStar(s, id, body.hero_slug, body.star); });
}

void AccountService::UpdateArtifact(const BearerValue& token, int64_t artifactId, const B_UpdateArtifact& body) {
    if (content_.FindArtifact(artifactId) == nullptr) {
        throw ApiError::BadRequest("There is no artifact " + std::to_string(artifactId));
    }
    RequireWithinBounds(body);
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        AccountStore::SetArtifactLevel(s, id, static_cast<int32_t>(artifactId), body.level);
        // The client's balance after buying: it may spend points, never create them.
        AccountStore::SpendPrestigeTo(s, id, body.point);
    });
}

D_PrestigeData AccountService::Prestige(const BearerValue& token, const B_UpdatePrestige& body) {
    RequireWithinBounds(body);
    if (body.stage < PRESTIGE_STAGE) {
        throw ApiError::BadRequest("A prestige needs stage " + std::to_string(PRESTIGE_STAGE) + " or above");
    }
    const BigInteger granted = GameFormulas::CalculatePrestigePoint(body.stage);
    const int64_t points = granted.FitsInt64() ? std::min(granted.ToInt64(), MAX_BALANCE) : MAX_BALANCE;
    D_PrestigeData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        data = AnswerData::Prestige(id, AccountStore::AddPrestige(s, id, points));
    });
    return data;
}

D_GachaData AccountService::Gacha(const BearerValue& token, const B_StoreGacha& body) {
    const ChestEntry* chest = content_.FindChest(body.chest_id);
    if (chest == nullptr) throw ApiError::BadRequest("There is no chest " + std::to_string(body.chest_id));
    const std::vector<std::string> slugs = gacha_.Draw(*chest, ThreadRandom());
    D_GachaData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        const auto diamonds = AccountStore::SpendDiamonds(s, id, chest->cost);
        if (!diamonds) throw ApiError::BadRequest("Not enough diamonds for " + chest->name);
        for (const std::string& slug : slugs) AccountStore::AddHeroShard(s, id, slug);
        data = AnswerData::Gacha(id, *diamonds, slugs);
    });
    return data;
}

}  // namespace ulvo::server
