// The answers' JSON records, each field in the order the client reads them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/account_store.h"
#include "server/game_content.h"

namespace ulvo::server {

using Json = nlohmann::ordered_json;

// An account as one answer sees it.
struct AccountView {
    AccountRow account;
    std::vector<HeroRow> heroes;
    std::vector<ArtifactRow> artifacts;
};

class ApiRecords {
public:
    // {status, code, message, data}; status is true for codes below 400.
    static Json Envelope(int code, const std::string& message, Json data = nullptr);

    // D_LoginData, with the token just issued.
    static Json LoginData(const AccountView& view, const GameContent& content, const std::string& token);
    // D_ProfileData.
    static Json ProfileData(const AccountView& view, const GameContent& content);
    // D_PrestigeData.
    static Json PrestigeData(int64_t accountId, int64_t amount);
    // D_GachaData.
    static Json GachaData(int64_t accountId, int64_t diamonds, const std::vector<std::string>& slugs);

private:
    // commons, heroes, artifacts and certificates, which both login and profile answers carry.
    static void AddLists(Json& data, const AccountView& view, const GameContent& content);
    static Json Certificate(int64_t accountId, int id, int64_t amount);
};

}  // namespace ulvo::server
