// The server's rules for every endpoint, over the storage: logins and tokens, the progress
// updates the save sends, and the two transactions that spend or earn currency. Each call is one
// database transaction; nothing is kept in memory between requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/api_records.h"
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

    Json GuestLogin();
    // Throws ApiError::WrongCredentials for an unknown e-mail or a wrong password.
    Json EmailLogin(const std::string& email, const std::string& password);
    Json Profile(const BearerValue& token);
    // Rotates a token that has not passed its refresh window (expired or not).
    Json Refresh(const BearerValue& token);

    void UpdateCoin(const BearerValue& token, int32_t stage, int32_t wave, int32_t coin);
    void UpdateSkill(const BearerValue& token, const std::string& slug, int32_t level);
    void UpdateHero(const BearerValue& token, const std::string& slug, int32_t level);
    void UpdateBarrack(const BearerValue& token, const std::string& slug, int32_t star);
    void UpdateArtifact(const BearerValue& token, int64_t artifactId, int32_t level, int32_t point);
    Json Prestige(const BearerValue& token, int32_t stage);
    Json Gacha(const BearerValue& token, int64_t chestId);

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
    Json IssueAndDescribe(SqlSession& s, int64_t accountId);
    AccountView ViewOf(SqlSession& s, int64_t accountId);
    TokenTimes FreshTokenTimes() const;

    Database& db_;
    const GameContent& content_;
    const ServerSettings& settings_;
    GachaTable gacha_;
};

}  // namespace ulvo::server
