// Fuzz target of the server's answers as the game takes them: the first byte chooses the answer
// (a login, a profile fetch with its token refresh, a prestige, a chest purchase, a quest reward),
// the second its HTTP status, the rest is its body. A scripted server on loopback gives it to the live game's
// server client, whose decoding and application must end normally and leave nothing the game may
// not hold: a profile that fails its checks, a hero or artifact twice, a token that could forge a
// header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "live_game.h"
#include "persistence/credential_store.h"
#include "persistence/ledger.h"
#include "persistence/preference_keys.h"
#include "persistence/rest_manager.h"
#include "progression/resource_manager.h"
#include "progression/shop_manager.h"
#include "protocol/api_names.h"
#include "protocol/reward_rules.h"
#include "protocol/token_syntax.h"
#include "support/scripted_responder.h"

namespace {

using namespace ulvo;

constexpr int STATUSES[] = {200, 200, 200, 201, 400, 401, 404, 500, 503};
constexpr double MAX_SECONDS = 30;

testing::ScriptedResponder& Server() {
    static testing::ScriptedResponder* server = new testing::ScriptedResponder();
    return *server;
}

// The first chest the shop sells for diamonds.
const ShopItem* AChest() {
    const ShopManager* shop = ShopManager::Instance();
    for (int i = 0; shop && i < shop->GetItemShopCount(); ++i)
        if (const ShopItem* item = shop->GetShopItem(i); item && item->withDiamond) return item;
    std::abort();  // the target must buy what the game sells
}

// Plays until the transaction just made has been sent and its answer taken (the capsule's
// animation goes on under the next inputs).
void SyncToEnd(testing::GameHarness& game) {
    game.Frame();
    const auto idle = [] {
        const RestManager* rest = RestManager::Instance();
        return !rest->Syncing() && rest->RequestsInFlight() == 0;
    };
    if (!game.Until(idle, MAX_SECONDS)) std::abort();
    game.Frame();
}

// Buys a chest as the shop's card does.
void BuyAChest(testing::GameHarness& game) {
    game.Game().playerData->diamond = "1000000000";
    ShopManager::Instance()->PurchaseChest(*AChest());
    SyncToEnd(game);
}

// Claims the reward of the first quest, as beating its stage does.
void ClaimAQuest(testing::GameHarness& game) {
    const VARNHero* hero = ResourceManager::Instance()->GetRawVARNHero(0);
    if (!hero) std::abort();
    Ledger::ClaimReward(std::string(reward_rules::QUEST), "get_vorel", {{*hero, 10}}, {});
    SyncToEnd(game);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CredentialStore::UseBackend(CredentialBackend::File);
    testing::GameHarness& game = fuzz::LiveGame();
    // Progress kept on the server: the answers' progress reaches the game.
    game.Game().localSaveEnabled = false;
    RestManager::Instance()->apiBase = Server().BaseUrl();
    RestManager::Instance()->apiBaseSetting = "fuzz";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    testing::GameHarness& game = fuzz::LiveGame();
    RestManager& rest = *RestManager::Instance();
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    const int status = STATUSES[data[1] % std::size(STATUSES)];
    testing::ScriptedResponder& server = Server();
    server.Reset();
    rest.onLogin = false;
    CredentialStore::DeleteKey(rest.CredentialServer(), PreferenceKeys::TOKEN);
    switch (data[0] % 5) {
        case 0:
            server.Answer("POST", "/api/v1/auth/login", status, body);
            fuzz::RunToEnd(game, rest.GuestLogin(), MAX_SECONDS);
            break;
        case 1:
            CredentialStore::SetString(rest.CredentialServer(), PreferenceKeys::TOKEN, "stored-token");
            server.Answer("GET", "/api/v1/profile", status, body);
            server.Answer("POST", "/api/v1/auth/refreshToken", status, body);
            fuzz::RunToEnd(game, rest.GuestLogin(), MAX_SECONDS);
            break;
        case 2:
            server.Answer("POST", "/api/v1/prestige", status, body);
            Ledger::Prestige(40);
            SyncToEnd(game);
            break;
        case 3:
            server.Answer("POST", std::string("/api/v1/") + api_path::REWARDS, status, body);
            ClaimAQuest(game);
            break;
        default:
            server.Answer("POST", "/api/v1/gacha", status, body);
            BuyAChest(game);
            break;
    }
    fuzz::CheckInvariants(game);
    const std::string token = CredentialStore::GetString(rest.CredentialServer(), PreferenceKeys::TOKEN);
    if (!token.empty() && !IsBearerToken(token)) std::abort();
    return 0;
}
