// RestManager: the guest and account logins, the token refresh, and the paced restore of the
// account's rosters and balances.
#include <fmt/format.h>

#include "battle/diamond.h"
#include "battle/game_manager.h"
#include "model/varn_hero.h"
#include "numbers/big_integer.h"
#include "persistence/account_answer.h"
#include "persistence/credential_store.h"
#include "persistence/ledger.h"
#include "persistence/preference_keys.h"
#include "persistence/record_switch.h"
#include "persistence/rest_manager.h"
#include "persistence/roster_restore.h"
#include "platform/store/preference_store.h"
#include "platform/task/wait_cache.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "protocol/api_names.h"
#include "protocol/token_syntax.h"
#include "ui/artifact_page.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

void EnableLoadingDim(bool enable) {
    if (UIManager* ui = UIManager::Instance()) ui->EnableLoadingDim(enable);
}

}  // namespace

Task RestManager::GuestLogin() { return Login(std::nullopt); }

Task RestManager::TolvikLogin(std::string username, std::string pass) {
    B_TolvikLogin account;
    account.email = std::move(username);
    account.password = std::move(pass);
    return Login(std::move(account));
}

// Which of a login's answers writes which keys.
enum class RestManager::Keep { Nothing, Token, TokenAndIdentity };

bool RestManager::TakeAccount(const HttpResult& result, Keep keep) {
    if (!result.ok) {
        RecordStatus(result);
        LLogger::D(fmt::format("Login request failed: {}", result.error));
        return false;
    }
    std::optional<AccountAnswer> account;
    std::string error;
    std::optional<D_LoginProfile> identity;
    if (keep == Keep::Nothing) {
        Decoded<R_GetProfile> decoded = DecodeGetProfile(result.body);
        if (decoded.record) account = AccountAnswer::From(*decoded.record);
        error = decoded.error;
    } else {
        Decoded<R_GuestLogin> decoded = DecodeGuestLogin(result.body);
        if (decoded.record) {
            account = AccountAnswer::From(*decoded.record);
            identity = decoded.record->data.profile;
        }
        error = decoded.error;
    }
    if (!account) {
        currentStatus = result.status;
        LLogger::W("The login answer cannot be read (" + error + "); nothing of it is applied");
        return false;
    }
    currentStatus = account->code;
    // Sent back in a header, a token outside the token characters could end it and forge another.
    if (account->problem.empty() && identity && !IsBearerToken(identity->token))
        account->problem = "its token is not a bearer token of RFC 6750";
    if (!account->problem.empty()) {
        LLogger::W("The login answer is refused (" + account->problem + "); nothing of it is applied");
        return false;
    }
    if (identity) {
        keysToStore_.push_back({KeyStore::Credential, std::string(PreferenceKeys::TOKEN), identity->token});
        if (keep == Keep::TokenAndIdentity) {
            keysToStore_.push_back({KeyStore::Preferences, std::string(PreferenceKeys::EMAIL), identity->email});
            keysToStore_.push_back({KeyStore::Preferences, std::string(PreferenceKeys::NAME), identity->name});
        }
    }
    loginAccount_ = std::move(*account);
    return true;
}

Task RestManager::Login(std::optional<B_TolvikLogin> account) {
    Handle<RestManager> self = this;
    if (loginRunning_) {
        // A second press while a login runs waits for that one instead of sending its own.
        co_await WaitUntil{[self] { return !self || !self->loginRunning_; }};
        co_return;
    }
    loginRunning_ = true;
    struct Running {
        Handle<RestManager> rest;
        ~Running() {
            if (RestManager* r = rest.Get()) r->loginRunning_ = false;
        }
    } running{self};
    loginAccount_.reset();
    keysToStore_.clear();
    EnableLoadingDim(true);

    bool done = false;
    HttpResult result;
    std::string token = CredentialStore::GetString(CredentialServer(), PreferenceKeys::TOKEN);
    if (!token.empty() && !IsBearerToken(token)) {
        // Stored before tokens were checked, or damaged since: never sent, and this press logs in afresh.
        LLogger::W("The stored login token is damaged; logging in afresh");
        CredentialStore::DeleteKey(CredentialServer(), PreferenceKeys::TOKEN);
        token.clear();
    }
    bool loginAfresh = token.empty();
    if (!loginAfresh) {
        co_await Exchange("GET", api_path::PROFILE, true, std::nullopt, result);
        // A guest's token is refreshed whenever its profile cannot be fetched; an account's
        // only when the server says the token is no longer valid.
        const bool refresh = !result.ok && (!account || result.status == 401);
        if (refresh) {
            const PreferenceStore& preferences = PreferenceStore::Default();
            const B_RefreshToken body{std::string(preferences.GetString(PreferenceKeys::EMAIL)),
                                      std::string(preferences.GetString(PreferenceKeys::NAME)), token};
            co_await Exchange("POST", api_path::REFRESH_TOKEN, true, BodyText(body), result);
            done = TakeAccount(result, Keep::TokenAndIdentity);
            // A refresh refused with 401 means the server does not know the token at all (its
            // accounts were reset, or the token is older than it keeps). Kept, that token would
            // lock the player out for good: it is dropped and this press logs in afresh.
            if (!done && result.status == 401) {
                LLogger::W("The server no longer knows the stored login; logging in afresh");
                CredentialStore::DeleteKey(CredentialServer(), PreferenceKeys::TOKEN);
                loginAfresh = true;
            }
        } else {
            done = TakeAccount(result, Keep::Nothing);
        }
    }
    if (loginAfresh) {
        const std::string body = account ? BodyText(*account) : BodyText(B_GuestLogin{});
        co_await Exchange("POST", api_path::LOGIN, false, body, result);
        done = TakeAccount(result, account ? Keep::Token : Keep::TokenAndIdentity);
    }
    if (!done) {
        EnableLoadingDim(false);
        LLogger::W("Login Request Failed");
        co_return;
    }
    co_await StoreKeys();
    // With local saving on the save file is the record and the account only proves the player,
    // with it off the account is the record; after a switch, the one further along is kept.
    co_await RecordSwitch::Apply(*this, std::move(*loginAccount_));
    loginAccount_.reset();
    EnableLoadingDim(false);
    onLogin = true;
    LLogger::D("Login Request Done");
    // Transactions made before the login go out now.
    if (!outbox_.empty()) RequestSync();
}

Task RestManager::StoreKeys() {
    // Each key is one write to disk: one per frame keeps the frames short.
    std::vector<KeyToStore> keys = std::move(keysToStore_);
    keysToStore_.clear();
    for (const KeyToStore& key : keys) {
        if (key.store == KeyStore::Preferences) PreferenceStore::Default().SetString(key.name, key.value);
        else if (!CredentialStore::SetString(CredentialServer(), key.name, key.value))
            LLogger::W("The login token could not be stored; the next start logs in afresh");
        co_await NextFrame{};
    }
}

Task RestManager::DecodeHeroesResponse(std::vector<D_Hero> heroes) {
    for (const D_Hero& entry : heroes) {
        ResourceManager* registry = ResourceManager::Instance();
        const VARNHero* definition = registry ? registry->GetRawVARNHero(entry.slug) : nullptr;
        if (!definition) continue;
        const int32_t id = definition->id;
        const HeroRarity rarity = definition->rarity;
        registry->AddActiveVARNHeroes(id, rarity, entry.pivot.current_level, 0, true);
        co_await WaitCache::FixedUpdate();
        RosterRestore::StarsAndShards(id, rarity, entry.pivot.current_star, entry.pivot.current_shard);
        co_await WaitCache::FixedUpdate();
    }
}

Task RestManager::DecodeBarracksResponse(std::vector<D_HeroShard> barracks) {
    for (const D_HeroShard& entry : barracks) {
        const ResourceManager* registry = ResourceManager::Instance();
        const VARNHero* definition = registry ? registry->GetRawVARNHero(entry.slug) : nullptr;
        if (!definition || registry->IsHeroOwned(definition->id, definition->rarity)) continue;
        RosterRestore::StarsAndShards(definition->id, definition->rarity, 0, entry.shard);
        co_await WaitCache::FixedUpdate();
    }
}

Task RestManager::DecodeArtifactResponse(std::vector<D_Artifact> artifacts) {
    if (artifacts.empty()) co_return;
    for (const D_Artifact& entry : artifacts) {
        const ResourceManager* registry = ResourceManager::Instance();
        const Artifact* definition = registry ? registry->GetArtifact(entry.id) : nullptr;
        if (!definition) continue;
        RosterRestore::Artifact(definition->id, definition->rank, entry.pivot.level);
        co_await WaitCache::FixedUpdate();
    }
    if (UIManager* ui = UIManager::Instance())
        if (InGameUI_Bottom* menu = ui->gameMenu.Get())
            if (ArtifactPage* page = menu->artifactPage.Get())
                page->ChangeRollCost(static_cast<int32_t>(artifacts.size()));
    if (ArtifactManager* manager = ArtifactManager::Instance()) manager->UpdateMultiplier();
    co_await WaitCache::FixedUpdate();
}

Task RestManager::DecodeCertificatesResponse(std::vector<D_Certificate> certificates) {
    // Set whatever the saving mode: the account is the record kept (RecordSwitch), and its
    // balances were checked with it.
    if (certificates.size() < 2) co_return;
    Ledger::SetDiamonds(Diamond::Count(certificates[0].pivot.amount));
    co_await WaitCache::FixedUpdate();
    if (const std::optional<BigInteger> points = BigInteger::TryParse(certificates[1].pivot.amount))
        Ledger::SetPrestigePoints(*points);
    co_await WaitCache::FixedUpdate();
}

}  // namespace ulvo
