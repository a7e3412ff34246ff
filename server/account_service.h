// The server's rules for every endpoint, over the storage: logins and tokens, the progress
// updates the save sends, and the two transactions that spend or earn currency. Each call is one
// database transaction; nothing is kept in memory between requests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/request_bodies.h"
#include "server/answer_data.h"
#include "server/database.h"
#include "server/gacha_table.h"
#include "server/game_content.h"
#include "server/server_settings.h"

namespace ulvo::server {

// The token of the request's Authorization header, or nothing when it has none of ours.
using BearerValue = std::optional<std::string>;

class AccountService {
public:
    // The three must outlive the service.
    AccountService(Database& db, const GameContent& content, const ServerSettings& settings);

    // Values outside the protocol's bounds, and heroes, artifacts or chests the content does not
    // have, are refused with ApiError::BadRequest before the token is looked at.
    D_LoginData GuestLogin();
    // Throws ApiError::WrongCredentials for an unknown e-mail or a wrong password.
    D_LoginData EmailLogin(const B_TolvikLogin& login);
    D_ProfileData Profile(const BearerValue& token);
    // Rotates a token that has not passed its refresh window (expired or not).
    D_LoginData Refresh(const BearerValue& token);

    // The save's updates. The stage, wave, gold, upgrades and hero levels are taken as sent
    // (within their bounds); a hero or artifact the account does not own is refused.
    void UpdateCoin(const BearerValue& token, const B_UpdateCoin& body);
    void UpdateSkill(const BearerValue& token, const B_UpdateSkill& body);
    void UpdateHero(const BearerValue& token, const B_UpdateHero& body);
    // An evolution to star = the stored one + 1, paid with the hero's shards; a star already held
    // changes nothing (a request sent twice).
    void UpdateBarrack(const BearerValue& token, const B_UpdateBarrack& body);
    // Levels bought for an owned artifact, paid from the account's points at the card's prices;
    // a level already held changes nothing. The body's point is not read.
    D_BalanceData UpdateArtifact(const BearerValue& token, int64_t artifactId, const B_UpdateArtifact& body);
    // Credits the points of the claimed stage when the stored stage is at least that and at least
    // 25, then starts the run over: a prestige sent twice earns once.
    D_PrestigeData Prestige(const BearerValue& token, const B_UpdatePrestige& body);
    D_GachaData Gacha(const BearerValue& token, const B_StoreGacha& body);
    // An artifact not owned, at the roll's price (the Fibonacci number of the artifacts owned).
    D_BalanceData RollArtifact(const BearerValue& token, const B_RollArtifact& body);
    // A quest (once per run, from its stage), a dungeon win (DUNGEON_ENTRIES per start of the
    // game, from its stage), an advert (ADVERTS_PER_START per start) or, with debugRewards on, a
    // developer's credit.
    D_BalanceData ClaimReward(const BearerValue& token, const B_ClaimReward& body);
    // With acceptImports on, a local save's balances, heroes and artifacts taken over when the
    // save is further along than the account (highest stage reached, then prestige points).
    D_BalanceData ImportAccount(const BearerValue& token, const B_ImportAccount& body);

    // For `ulvo-server user add`: false when the e-mail has an account already.
    bool AddEmailAccount(const std::string& email, const std::string& password);

    // E-mails are matched without regard to ASCII case.
    static std::string NormalisedEmail(std::string email);

private:
    // Runs work with the token's account id inside one transaction; 401 when there is none.
    void WithAccount(TransactionKind kind, const BearerValue& token,
                     const std::function<void(SqlSession&, int64_t)>& work);
    // A new account with a random id, retried on the rare collision; returns its id.
    int64_t CreateAccount(SqlSession& s, NewAccount account);
    // Issues a token for the account and answers D_LoginData.
    D_LoginData IssueAndDescribe(SqlSession& s, int64_t accountId);
    AccountView ViewOf(SqlSession& s, int64_t accountId);
    AccountRow RowOf(SqlSession& s, int64_t accountId);
    // The shards of slugs credited (each worth shards) and listed as granted.
    static void Grant(SqlSession& s, int64_t accountId, const std::vector<std::string>& slugs, int32_t shards,
                      std::vector<D_HeroShard>& granted);
    TokenTimes FreshTokenTimes() const;

    Database& db_;
    const GameContent& content_;
    const ServerSettings& settings_;
    GachaTable gacha_;
};

}  // namespace ulvo::server
