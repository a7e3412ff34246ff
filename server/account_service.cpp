/*
 * Carries out the account requests of the game's server: logins, progress updates, purchases,
 * rewards and the takeover of a local save. A handler first refuses what the content, the settings
 * or the body alone can rule out, then does its reading and writing in one database transaction.
 * Requests made with a token go through WithAccount, which turns the token into an account id
 * inside that transaction; Refresh does its own lookup. A transaction may run again, so its work
 * assigns its results afresh and uses random draws made beforehand. Handlers that read a value and
 * decide by it lock the account first, and refusals leave as ApiError exceptions.
 */
#include "server/account_service.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <random>

#include "numbers/big_integer.h"
#include "numbers/game_formulas.h"
#include "numbers/level_bounds.h"
#include "protocol/reward_rules.h"
#include "server/api_error.h"
#include "server/bearer_token.h"
#include "server/password_hash.h"
#include "server/sodium_init.h"

namespace ulvo::server {
namespace {

// Bounds the search in CreateAccount: ids are drawn from over two thousand million, so a clash is
// rare, and inserts that keep being refused end in an error instead of an endless loop.
constexpr int ACCOUNT_ID_ATTEMPTS = 8;
// The most artifact levels one update may buy: far more than 2^31-1 points pay for at the
// shipped prices, and a bound on the work a request can ask for.
constexpr int32_t MAX_LEVELS_PER_PURCHASE = 100'000;

// Whole seconds since the Unix epoch. The token settings are in seconds too, so they can be added
// to it directly.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Sixteen random bytes, six bits of which are then overwritten with the fixed marks of the format,
// written as 8-4-4-4-12 hex digits.
std::string RandomUuid() {
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // Keeps the low half of the byte and sets the high half to 4: 0xab becomes 0x4b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Sets the top two bits to 10, so that 0xff becomes 0xbf and the fourth group starts with 8,
    // 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 digits and the terminating zero that sodium_bin2hex writes; the string below leaves the
    // zero out.
    std::array<char, 33> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    const std::string h(hex.data(), 32);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

// One generator per thread, seeded from libsodium at its first use there. The engine changes with
// every draw, so sharing one between threads would need a lock.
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
    // An empty text means that the body is within bounds; any other text becomes the message of
    // the refusal.
    if (std::string problem = BoundsProblem(body); !problem.empty()) throw ApiError::BadRequest(problem);
}

// The callers here use it for the check alone, before they open a transaction.
const HeroEntry& RequireHero(const GameContent& content, const std::string& slug) {
    const HeroEntry* hero = content.FindHero(slug);
    if (hero == nullptr) throw ApiError::BadRequest("There is no hero \"" + slug + "\"");
    return *hero;
}

// Must never return: UpdateBarrack and UpdateArtifact dereference their optional right after the
// test that calls this.
[[noreturn]] void NotOwned(const char* field, const std::string& what) {
    throw ApiError::BadRequest(std::string("The field \"") + field + "\": the account does not own " + what);
}

// A body's amount of points within the balances' range.
int64_t Capped(const BigInteger& amount) {
    // FitsInt64 is asked first, so that ToInt64 only meets amounts an int64_t can hold.
    return amount.FitsInt64() ? std::min(amount.ToInt64(), MAX_BALANCE) : MAX_BALANCE;
}

// The points that levels from to to of an artifact cost, as its card prices them; more than
// MAX_BALANCE stops the sum early.
int64_t LevelsPrice(const Generator& generator, int32_t from, int32_t to) {
    // Checked before the loop, so that a refused request costs no pricing. From level 40, level
    // 100,040 is still allowed and 100,041 is not.
    if (to - from > MAX_LEVELS_PER_PURCHASE)
        throw ApiError::BadRequest("The field \"level\": at most " + std::to_string(MAX_LEVELS_PER_PURCHASE) +
                                   " levels may be bought at once");
    // The price of a level is asked for the level being left: going from 3 to 5 adds the costs at
    // 3 and at 4. With from equal to to, the sum is 0.
    BigInteger price(0);
    for (int32_t level = from; level < to && price <= BigInteger(MAX_BALANCE); ++level)
        price += GameFormulas::GetUpgradeCost(level, generator, 1);
    return Capped(price);
}

}  // namespace

// libsodium has to be initialised before any method draws ids, seeds or tokens, so the constructor
// insists on it.
AccountService::AccountService(Database& db, const GameContent& content, const ServerSettings& settings)
    : db_(db), content_(content), settings_(settings), gacha_(content) {
    SodiumInit::Require();
}

// Lowers only the ASCII letters A to Z, whatever the locale, and leaves other bytes, such as those
// of UTF-8 letters, as they are. AddEmailAccount and EmailLogin must both use it, or a stored
// address would not be found again.
std::string AccountService::NormalisedEmail(std::string email) {
    std::transform(email.begin(), email.end(), email.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return email;
}

// The end of the token's lifetime and the end of its refresh window, both from one reading of the
// clock. The maximum keeps the window from closing before the token expires: with a lifetime of
// 3600 and a window of 600, both end after 3600 seconds.
TokenTimes AccountService::FreshTokenTimes() const {
    const int64_t now = Now();
    return {now + settings_.tokenLifetimeSeconds,
            now + std::max(settings_.refreshWindowSeconds, settings_.tokenLifetimeSeconds)};
}

// Takes the account by value because each attempt changes its id and uuid. The id lies between 1
// and 2,147,483,646, so it fits a signed 32-bit field and is never 0.
int64_t AccountService::CreateAccount(SqlSession& s, NewAccount account) {
    // Decided before the loop, as the first attempt fills the name in. Tested inside it, a second
    // attempt would keep a guest name made from the first id.
    const bool guest = account.name.empty();
    for (int attempt = 0; attempt < ACCOUNT_ID_ATTEMPTS; ++attempt) {
        // Random ids within the answers' 32-bit field, so that no counter row is shared by every insert.
        account.id = static_cast<int64_t>(randombytes_uniform(2'147'483'646U)) + 1;
        account.uuid = RandomUuid();
        if (guest) account.name = "Guest-" + std::to_string(account.id);
        // A refused insert leads to a new id and uuid, not to a retry with the same ones.
        if (AccountStore::Insert(s, account)) return account.id;
    }
    throw SqlError(SqlError::Kind::Other, "no free account id found");
}

// Reads the row, heroes and artifacts in the caller's transaction, so the answer shows the writes
// made just before it.
AccountView AccountService::ViewOf(SqlSession& s, int64_t accountId) {
    auto account = AccountStore::Find(s, accountId);
    // A token of an account removed meanwhile.
    if (!account) throw ApiError::Unauthorized();
    return {*account, AccountStore::Heroes(s, accountId), AccountStore::Artifacts(s, accountId)};
}

// The row alone, for handlers that need the stage or the balances. They call it again after their
// writes, so that the answer carries the new balances.
AccountRow AccountService::RowOf(SqlSession& s, int64_t accountId) {
    auto account = AccountStore::Find(s, accountId);
    if (!account) throw ApiError::Unauthorized();
    return *account;
}

// The common end of guest login, email login and refresh. The database gets only the hash of the
// token; the token itself leaves in the answer alone. The game start is counted before the view is
// read, and ClaimReward ties dungeon entries and advert rewards to that count.
D_LoginData AccountService::IssueAndDescribe(SqlSession& s, int64_t accountId) {
    AccountStore::CountGameStart(s, accountId);
    const std::string token = BearerToken::Generate();
    AccountStore::DropStaleTokens(s, accountId, Now());
    AccountStore::InsertToken(s, accountId, BearerToken::Hash(token), FreshTokenTimes());
    return AnswerData::Login(ViewOf(s, accountId), content_, token);
}

// Account and first token are made in one transaction. The name stays empty, which is how
// CreateAccount knows a guest.
D_LoginData AccountService::GuestLogin() {
    D_LoginData data;
    db_.Transact(TransactionKind::Write, [&](SqlSession& s) {
        // Built inside the work, so that a repeated run starts from a blank account.
        NewAccount account;
        account.diamonds = settings_.startDiamonds;
        account.createdAt = Now();
        data = IssueAndDescribe(s, CreateAccount(s, account));
    });
    return data;
}

// Two transactions with the password check between them. An unknown email still goes through
// Verify, with a null hash, and ends in the same error as a wrong password. Verify must refuse a
// null hash, because the account found is dereferenced afterwards.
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

// Returns false, and creates nothing, when the email is already taken.
bool AccountService::AddEmailAccount(const std::string& email, const std::string& password) {
    const std::string normalised = NormalisedEmail(email);
    NewAccount account;
    account.email = normalised;
    // Hashed before the transaction opens, for the same reason as the check in EmailLogin.
    account.passwordHash = PasswordHash::Create(password);
    // The part before the @; without one, find returns npos and the whole text becomes the name.
    account.name = normalised.substr(0, normalised.find('@'));
    account.diamonds = settings_.startDiamonds;
    account.createdAt = Now();
    bool added = false;
    db_.Transact(TransactionKind::Write, [&](SqlSession& s) {
        // The && stops at a taken email, so CreateAccount is not reached. Its id is never 0, so
        // the comparison only turns success into true.
        added = !AccountStore::FindByEmail(s, normalised) && CreateAccount(s, account) != 0;
    });
    return added;
}

// The work runs in the same transaction as the token lookup, and may run more than once. It should
// therefore assign to captured variables and not append to them.
void AccountService::WithAccount(TransactionKind kind, const BearerValue& token,
                                 const std::function<void(SqlSession&, int64_t)>& work) {
    if (!token) throw ApiError::Unauthorized();
    const std::string hash = BearerToken::Hash(*token);
    db_.Transact(kind, [&](SqlSession& s) {
        // Takes the time inside the transaction, so that a repeated run judges the token's expiry
        // by the current clock.
        const auto accountId = AccountStore::AccountOfToken(s, hash, Now());
        if (!accountId) throw ApiError::Unauthorized();
        work(s, *accountId);
    });
}

D_ProfileData AccountService::Profile(const BearerValue& token) {
    D_ProfileData data;
    // A profile fetch is how the game starts with a token it has: a start of the game.
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        // Comes before ViewOf, so that the row it reads already includes this start.
        AccountStore::CountGameStart(s, id);
        data = AnswerData::Profile(ViewOf(s, id), content_);
    });
    return data;
}

// Does not use WithAccount, as it asks for a refreshable token, not for one that AccountOfToken
// accepts. The answer is that of a login, with a new token, and counts as a game start too.
D_LoginData AccountService::Refresh(const BearerValue& token) {
    if (!token) throw ApiError::Unauthorized();
    const std::string hash = BearerToken::Hash(*token);
    D_LoginData data;
    db_.Transact(TransactionKind::Write, [&](SqlSession& s) {
        const auto accountId = AccountStore::TakeRefreshableToken(s, hash, Now());
        if (!accountId) throw ApiError::Unauthorized();
        data = IssueAndDescribe(s, *accountId);
    });
    return data;
}

// Stores the stage, wave and coins as sent. The stage kept here is the one that Prestige and
// ClaimReward later compare with.
void AccountService::UpdateCoin(const BearerValue& token, const B_UpdateCoin& body) {
    RequireWithinBounds(body);
    // SingleWrite serves the handlers whose work is a single store call. Those that make several
    // take Write.
    WithAccount(TransactionKind::SingleWrite, token,
                [&](SqlSession& s, int64_t id) { AccountStore::SetProgress(s, id, body.stage, body.wave, body.coin); });
}

void AccountService::UpdateSkill(const BearerValue& token, const B_UpdateSkill& body) {
    RequireWithinBounds(body);
    // The slug must be a known one by now: a negative index would become a huge one in this cast.
    const auto index = static_cast<size_t>(IndexOfCommon(body.skill_slug));
    WithAccount(TransactionKind::SingleWrite, token,
                [&](SqlSession& s, int64_t id) { AccountStore::SetCommon(s, id, index, body.level); });
}

void AccountService::UpdateHero(const BearerValue& token, const B_UpdateHero& body) {
    RequireHero(content_, body.hero_slug);
    RequireWithinBounds(body);
    WithAccount(TransactionKind::SingleWrite, token, [&](SqlSession& s, int64_t id) {
        // The update itself tells whether the hero is owned, so no separate read or lock is
        // needed.
        if (!AccountStore::SetHeroLevel(s, id, body.hero_slug, body.level))
            NotOwned(api_key::HERO_SLUG, "hero " + body.hero_slug);
    });
}

void AccountService::UpdateBarrack(const BearerValue& token, const B_UpdateBarrack& body) {
    RequireHero(content_, body.hero_slug);
    RequireWithinBounds(body);
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        // Locked before the hero is read, so that the shards counted are still those there when
        // the remainder is written.
        AccountStore::Lock(s, id);
        const std::optional<HeroRow> hero = AccountStore::Hero(s, id, body.hero_slug);
        // A row alone does not prove ownership: a hero may have one and still not be owned.
        if (!hero || !hero->owned) NotOwned(api_key::HERO_SLUG, "hero " + body.hero_slug);
        // A star already reached is accepted without a charge, so sending the same evolution twice
        // pays once.
        if (body.star <= hero->star) return;
        if (body.star > hero->star + 1)
            throw ApiError::BadRequest("The field \"star\": one evolution raises " + std::to_string(hero->star) +
                                       " stars to " + std::to_string(hero->star + 1));
        // Priced by the stars held before the evolution: going from 3 to 4 costs three times
        // EVOLVE_SHARDS_PER_STAR.
        const int32_t cost = reward_rules::EVOLVE_SHARDS_PER_STAR * hero->star;
        if (hero->shard < cost)
            throw ApiError::BadRequest("Hero " + body.hero_slug + " holds " + std::to_string(hero->shard) +
                                       " shards; the evolution needs " + std::to_string(cost));
        AccountStore::SetHeroStarAndShards(s, id, body.hero_slug, body.star, hero->shard - cost);
    });
}

// The body names only the level wanted. The price is worked out here from the level stored, so the
// client has no say in it.
D_BalanceData AccountService::UpdateArtifact(const BearerValue& token, int64_t artifactId,
                                             const B_UpdateArtifact& body) {
    const ArtifactEntry* artifact = content_.FindArtifact(artifactId);
    if (artifact == nullptr) throw ApiError::BadRequest("There is no artifact " + std::to_string(artifactId));
    RequireWithinBounds(body);
    D_BalanceData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        AccountStore::Lock(s, id);
        // Narrowed only after FindArtifact has found the full 64-bit id.
        const auto serverId = static_cast<int32_t>(artifactId);
        const std::optional<int32_t> level = AccountStore::ArtifactLevel(s, id, serverId);
        if (!level) NotOwned("artifact", "artifact " + std::to_string(artifactId));
        // A level at or below the stored one buys nothing and changes nothing; the answer still
        // carries the balances.
        if (body.level > *level) {
            if (!AccountStore::SpendPrestige(s, id, LevelsPrice(artifact->generator, *level, body.level)))
                throw ApiError::BadRequest("Not enough prestige points for level " + std::to_string(body.level) +
                                           " of " + artifact->name);
            AccountStore::SetArtifactLevel(s, id, serverId, body.level);
        }
        data = AnswerData::Balances(RowOf(s, id), {});
    });
    return data;
}

D_PrestigeData AccountService::Prestige(const BearerValue& token, const B_UpdatePrestige& body) {
    RequireWithinBounds(body);
    if (body.stage < reward_rules::PRESTIGE_STAGE) {
        throw ApiError::BadRequest("A prestige needs stage " + std::to_string(reward_rules::PRESTIGE_STAGE) +
                                   " or above");
    }
    // Paid for the stage asked for, which may be lower than the account's but not higher.
    const int64_t points = Capped(GameFormulas::CalculatePrestigePoint(body.stage));
    D_PrestigeData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        AccountStore::Lock(s, id);
        const AccountRow account = RowOf(s, id);
        // The stage the save last sent is the one trusted: a prestige asked for again, once the
        // run has started over, finds stage 1 and earns nothing.
        if (account.stage < body.stage)
            throw ApiError::BadRequest("The field \"stage\": the account stands at stage " +
                                       std::to_string(account.stage) + ", below " + std::to_string(body.stage));
        // Returns the new total, which goes into the answer; the new run starts in the same
        // transaction.
        const int64_t total = AccountStore::AddPrestige(s, id, points);
        AccountStore::StartNewRun(s, id, body.stage);
        data = AnswerData::Prestige(id, total);
    });
    return data;
}

D_GachaData AccountService::Gacha(const BearerValue& token, const B_StoreGacha& body) {
    const ChestEntry* chest = content_.FindChest(body.chest_id);
    if (chest == nullptr) throw ApiError::BadRequest("There is no chest " + std::to_string(body.chest_id));
    // Drawn before the transaction, so that a repeated run credits the same heroes.
    const std::vector<std::string> slugs = gacha_.Draw(*chest, ThreadRandom());
    D_GachaData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        // Checks and takes the cost in one call and gives back what is left, or nothing if the
        // diamonds fall short. No balance is read beforehand, hence no lock.
        const auto diamonds = AccountStore::SpendDiamonds(s, id, chest->cost);
        if (!diamonds) throw ApiError::BadRequest("Not enough diamonds for " + chest->name);
        // One shard for each draw: a hero drawn twice gets two.
        for (const std::string& slug : slugs) AccountStore::CreditShards(s, id, slug, 1);
        data = AnswerData::Gacha(id, *diamonds, slugs);
    });
    return data;
}

D_BalanceData AccountService::RollArtifact(const BearerValue& token, const B_RollArtifact& body) {
    const ArtifactEntry* artifact = content_.FindArtifact(body.artifact_id);
    if (artifact == nullptr) throw ApiError::BadRequest("There is no artifact " + std::to_string(body.artifact_id));
    D_BalanceData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        AccountStore::Lock(s, id);
        if (AccountStore::ArtifactLevel(s, id, body.artifact_id))
            throw ApiError::BadRequest("The field \"artifact_id\": the account owns artifact " +
                                       std::to_string(body.artifact_id) + " already");
        // The price grows with the artifacts owned, through GetFibonacci. The lock above keeps two
        // rolls at once from being priced by the same count.
        const auto owned = static_cast<int32_t>(AccountStore::Artifacts(s, id).size());
        if (!AccountStore::SpendPrestige(s, id, Capped(GameFormulas::GetFibonacci(owned))))
            throw ApiError::BadRequest("Not enough prestige points for a roll");
        AccountStore::AddArtifact(s, id, body.artifact_id, 1);
        data = AnswerData::Balances(RowOf(s, id), {});
    });
    return data;
}

// Credits every slug with the same number of shards and notes it for the answer. A slug listed
// twice is credited and noted twice. It appends, so the caller must pass a list that is fresh in
// each run of the transaction.
void AccountService::Grant(SqlSession& s, int64_t accountId, const std::vector<std::string>& slugs, int32_t shards,
                           std::vector<D_HeroShard>& granted) {
    for (const std::string& slug : slugs) {
        AccountStore::CreditShards(s, accountId, slug, shards);
        granted.push_back({slug, shards});
    }
}

// First settles what is claimed, without the database, then checks the account's stage and claims
// left, and pays. The meaning of the body's id depends on its kind: a quest, a dungeon number, an
// advert reward or a hero's slug.
D_BalanceData AccountService::ClaimReward(const BearerValue& token, const B_ClaimReward& body) {
    namespace rule = reward_rules;
    RequireWithinBounds(body);
    const bool debug =
        body.kind == rule::DEBUG_DIAMONDS || body.kind == rule::DEBUG_POINTS || body.kind == rule::DEBUG_SHARDS;
    if (debug && !settings_.debugRewards) throw ApiError::BadRequest("This server grants no developer's credits");
    const QuestEntry* quest = body.kind == rule::QUEST ? content_.FindQuest(body.id) : nullptr;
    // A quest that exists but names no reward hero is refused like an unknown one, so the payment
    // below can rely on a hero.
    if (body.kind == rule::QUEST && (!quest || quest->rewardHero.empty()))
        throw ApiError::BadRequest("There is no quest \"" + body.id + "\" that pays a reward");
    const DungeonEntry* dungeon = nullptr;
    if (body.kind == rule::DUNGEON) {
        int64_t dungeonId = 0;
        const auto [end, error] = std::from_chars(body.id.data(), body.id.data() + body.id.size(), dungeonId);
        // The whole id must be a number: "12x" stops before its end, while an empty or too large
        // one gives an error. The dungeon then stays null and is refused.
        if (error == std::errc{} && end == body.id.data() + body.id.size()) dungeon = content_.FindDungeon(dungeonId);
        if (!dungeon) throw ApiError::BadRequest("There is no dungeon \"" + body.id + "\"");
    }
    if (body.kind == rule::ADVERT && body.id != rule::ADVERT_DIAMONDS && body.id != rule::ADVERT_SHARD)
        throw ApiError::BadRequest("There is no advert reward \"" + body.id + "\"");
    if (body.kind == rule::DEBUG_SHARDS) RequireHero(content_, body.id);
    // Unknown quests, dungeons and adverts have been refused above, so only an unknown kind gets
    // this far.
    if (!debug && !quest && !dungeon && body.kind != rule::ADVERT)
        throw ApiError::BadRequest("There is no reward of kind \"" + body.kind + "\"");

    // Draws are made before the transaction, which may run again.
    std::vector<std::string> slugs;
    if (dungeon) slugs = gacha_.DrawAnyHero(dungeon->baseRewards, ThreadRandom());
    if (body.kind == rule::ADVERT && body.id == rule::ADVERT_SHARD)
        slugs = gacha_.Draw(content_.AdvertTable(), 1, ThreadRandom());
    D_BalanceData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        AccountStore::Lock(s, id);
        const AccountRow account = RowOf(s, id);
        std::vector<D_HeroShard> granted;
        // A stage equal to the one needed is enough. Uses the row read under the lock.
        const auto refuseBelow = [&](int32_t stage, const std::string& what) {
            if (account.stage < stage)
                throw ApiError::BadRequest(what + " needs stage " + std::to_string(stage) + "; the account stands at " +
                                           std::to_string(account.stage));
        };
        if (quest) {
            refuseBelow(quest->requiredLevel, "Quest " + quest->id);
            // Counted against the prestige run with a limit of one, so the quest can pay again
            // after the next prestige. The stage is checked first, so a refusal for it uses up no
            // claim.
            if (!AccountStore::Claim(s, id, rule::QUEST, quest->id, account.prestigeRun, 1))
                throw ApiError::BadRequest("Quest " + quest->id + " has paid its reward in this run");
            Grant(s, id, {quest->rewardHero}, rule::QUEST_SHARDS, granted);
        } else if (dungeon) {
            refuseBelow(dungeon->startingLevels, "Dungeon " + body.id);
            // Counted against the game start instead of the run: a new start opens DUNGEON_ENTRIES
            // entries again.
            if (!AccountStore::Claim(s, id, rule::DUNGEON, body.id, account.gameStart, rule::DUNGEON_ENTRIES))
                throw ApiError::BadRequest("Dungeon " + body.id + " has no entry left until the game starts again");
            Grant(s, id, slugs, 1, granted);
        } else if (body.kind == rule::ADVERT) {
            // Claimed under the kind and not under the body's id, so diamonds and shards draw on
            // one shared allowance.
            if (!AccountStore::Claim(s, id, rule::ADVERT, std::string(rule::ADVERT), account.gameStart,
                                     rule::ADVERTS_PER_START))
                throw ApiError::BadRequest("No advert reward is left until the game starts again");
            if (body.id == rule::ADVERT_DIAMONDS) AccountStore::AddDiamonds(s, id, rule::ADVERT_DIAMOND_COUNT);
            else Grant(s, id, slugs, 1, granted);
        } else if (body.kind == rule::DEBUG_DIAMONDS) {
            // The amount is passed as the balance itself, not as a sum to add; the points, given
            // as nullopt, are not part of the change.
            AccountStore::SetBalances(s, id, body.amount, std::nullopt);
        } else if (body.kind == rule::DEBUG_POINTS) {
            AccountStore::SetBalances(s, id, std::nullopt, body.amount);
        } else {
            // The id is a hero's slug here, checked by RequireHero before the transaction.
            Grant(s, id, {body.id}, body.amount, granted);
        }
        // Reads the row again, as the one read above predates the payment.
        data = AnswerData::Balances(RowOf(s, id), std::move(granted));
    });
    return data;
}

D_BalanceData AccountService::ImportAccount(const BearerValue& token, const B_ImportAccount& body) {
    if (!settings_.acceptImports) throw ApiError::BadRequest("This server takes over no local saves");
    RequireWithinBounds(body);
    // Every hero and artifact named is checked before the transaction, so one unknown entry
    // refuses the whole save.
    for (const B_ImportHero& hero : body.heroes) RequireHero(content_, hero.slug);
    for (const D_HeroShard& held : body.barracks) RequireHero(content_, held.slug);
    for (const B_ImportArtifact& artifact : body.artifacts)
        if (content_.FindArtifact(artifact.id) == nullptr)
            throw ApiError::BadRequest("There is no artifact " + std::to_string(artifact.id));
    D_BalanceData data;
    WithAccount(TransactionKind::Write, token, [&](SqlSession& s, int64_t id) {
        AccountStore::Lock(s, id);
        const AccountRow account = RowOf(s, id);
        // Further along: the highest stage reached, then the prestige points.
        const auto reached = [](int32_t stage, int32_t highest) { return std::max(stage, highest); };
        // Pairs compare by their first member, then by the second. Against an account at stage 120
        // with 5 points, a save at 120 with 9 is taken, one at 119 with 900 is not, and a tie is
        // refused.
        const auto ours = std::make_pair(reached(account.stage, account.highestStage), account.prestige);
        // Widened to int64_t so that both pairs have the same type.
        const auto theirs = std::make_pair(reached(body.stage, body.highest_stage), int64_t{body.point});
        if (theirs <= ours) throw ApiError::BadRequest("The account is as far along as the save sent");
        AccountStore::Import(s, id, body);
        data = AnswerData::Balances(RowOf(s, id), {});
    });
    return data;
}

}  // namespace ulvo::server
