// The data records of the answers (protocol/answer_records.h), built from an account's rows and the
// content; the lists come in the order the client reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/answer_records.h"
#include "server/account_store.h"
#include "server/game_content.h"

namespace ulvo::server {

// An account as one answer sees it.
struct AccountView {
    AccountRow account;
    std::vector<HeroRow> heroes;
    std::vector<ArtifactRow> artifacts;
};

class AnswerData {
public:
    // D_LoginData, with the token just issued.
    static D_LoginData Login(const AccountView& view, const GameContent& content, const std::string& token);
    static D_ProfileData Profile(const AccountView& view, const GameContent& content);
    static D_PrestigeData Prestige(int64_t accountId, int64_t amount);
    static D_GachaData Gacha(int64_t accountId, int64_t diamonds, const std::vector<std::string>& slugs);
    // The account's two balances and the shards a transaction granted.
    static D_BalanceData Balances(const AccountRow& account, std::vector<D_HeroShard> granted);

private:
    // The profile fields, commons, heroes, artifacts and certificates that both account answers carry.
    template <typename Profile>
    static D_AccountData<Profile> Account(const AccountView& view, const GameContent& content);
    static D_Certificate Certificate(int64_t accountId, int id, int64_t amount);
    static std::vector<D_Certificate> Certificates(const AccountRow& account);
};

}  // namespace ulvo::server
