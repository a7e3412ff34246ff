#include "persistence/ledger.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "model/active_artifact.h"
#include "model/shop_item.h"
#include "numbers/game_formulas.h"
#include "numbers/parsed_amount.h"
#include "persistence/rest_manager.h"
#include "platform/core/off_frame_worker.h"
#include "platform/core/random.h"
#include "progression/gacha_manager.h"
#include "progression/resource_manager.h"
#include "protocol/account_bounds.h"
#include "protocol/api_names.h"
#include "protocol/reward_rules.h"
#include "ui/artifact_card_artifact.h"
#include "ui/artifact_page.h"
#include "ui/balance_display.h"
#include "ui/barrack_card_hero.h"
#include "ui/currency_game_menu.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/star_rating.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

PlayerProfile* Profile() {
    GameManager* game = GameManager::Instance();
    return game && game->playerData ? &*game->playerData : nullptr;
}

RestManager* Server() { return Ledger::ServerKeeps() ? RestManager::Instance() : nullptr; }

// What the server is told the run stands at, with a transaction: the stage it checks it against.
B_UpdateCoin ProgressNow() {
    const GameManager* game = GameManager::Instance();
    Ledger::SettleGoldText();
    const PlayerProfile* profile = Profile();
    if (!game) return {};
    return {game->level, std::min(game->enemiesKilled, 5),
            RestManager::AsBodyInt(profile ? profile->money : std::string("0"), "gold")};
}

// A transaction of the server's record, sent with the progress of now.
void Send(RestManager& rest, std::string what, std::string path, std::string body,
          std::function<void(const HttpResult&)> answered, std::function<void()> unknown = {}) {
    RestManager::Transaction transaction;
    transaction.what = std::move(what);
    transaction.progress = ProgressNow();
    transaction.path = std::move(path);
    transaction.body = std::move(body);
    transaction.answered = std::move(answered);
    transaction.unknown = std::move(unknown);
    rest.Enqueue(std::move(transaction));
}

// The answer of a transaction that returns the balances (D_BalanceData), checked whole; nothing
// when it does not read or does not check (a warning says why).
std::optional<D_BalanceData> BalancesOf(const HttpResult& result, const std::string& what) {
    Decoded<R_Balances> decoded = DecodeBalances(result.body);
    std::string problem = decoded.record ? BoundsProblem(decoded.record->data) : decoded.error;
    if (problem.empty()) return std::move(decoded.record->data);
    LLogger::W("The answer to " + what + " is refused (" + problem + "); nothing of it is applied");
    return std::nullopt;
}

std::vector<VARNHero> HeroesOfRarity(const ResourceManager& registry, HeroRarity rarity) {
    std::vector<VARNHero> heroes;
    const int count = registry.GetVARNHeroCount(rarity);
    for (int32_t id = 1; id <= count; ++id)
        if (const VARNHero* hero = registry.GetRawVARNHero(id, rarity)) heroes.push_back(*hero);
    return heroes;
}

// The local draw of a chest: each hero's rarity from the item's capsule table, then a hero of that
// rarity evenly, as the server draws.
Ledger::Grants DrawChest(const ShopItem& item) {
    Ledger::Grants grants;
    ResourceManager* registry = ResourceManager::Instance();
    GachaManager* gacha = registry ? registry->gachaManager.Get() : nullptr;
    if (!gacha) return grants;
    for (int32_t i = 0; i < item.draws; ++i) {
        const std::optional<GachaCapsule> capsule = gacha->DrawFrom(item.capsuleTable);
        if (!capsule) continue;
        const std::vector<VARNHero> pool = HeroesOfRarity(*registry, capsule->rarity);
        if (pool.empty()) continue;
        grants.push_back({pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))], 1});
    }
    return grants;
}

// The gold's value beside the text it was read from (the frame loop's thread only).
ParsedAmount& GoldRead() {
    static ParsedAmount gold;
    return gold;
}

// Gold of this many bits or more (about 20,000 digits) has its decimal text written off the
// frame: formatting 188,000 digits takes about 10 ms, and at far stages every coin that lands
// changes the gold. Smaller gold is written at once.
constexpr size_t kTextOffFrameBits = 66'000;

// The gold's text while it lags behind its value: the profile then holds the text GoldRead was
// last given (lagging), GoldRead holds the exact value, and one job at a time formats the value
// of version `asked` on the OffFrameWorker.
struct GoldText {
    bool lagging = false;
    uint64_t version = 0;  // of the value, counted at each change
    uint64_t asked = 0;    // the version the job formats
    std::shared_ptr<OffFrameJob> job;
    uint64_t poster = 0;                // the worker's Serial(): a job of another worker (gone) is forgotten
    std::shared_ptr<std::string> made;  // the job's text
};

GoldText& Lag() {
    static GoldText lag;
    return lag;
}

// True while the profile's text is still the one GoldRead was given: otherwise it was written
// from outside (a load, a restore) and that text is the gold.
bool TextIsOurs(const PlayerProfile& profile) { return profile.money == GoldRead().Text(); }

// Starts formatting the gold's current value unless a job is running.
void AskForText() {
    GoldText& lag = Lag();
    OffFrameWorker* worker = OffFrameWorker::Installed();
    if (!worker || (lag.job && lag.poster == worker->Serial())) return;
    lag.poster = worker->Serial();
    lag.asked = lag.version;
    lag.made = std::make_shared<std::string>();
    lag.job = worker->Post([value = GoldRead().Value(), made = lag.made] { *made = value.ToString(); });
}

// Takes the job's text once it is handed back: written when it is of the current value and the
// profile's text is still ours; asked again when the gold changed meanwhile.
void TakeText(PlayerProfile& profile) {
    GoldText& lag = Lag();
    if (!lag.job || !lag.job->Done()) return;
    lag.job.reset();
    if (!lag.lagging) return;
    if (!TextIsOurs(profile)) {
        lag.lagging = false;
        return;
    }
    if (lag.asked != lag.version) {
        AskForText();
        return;
    }
    profile.money = std::move(*lag.made);
    GoldRead().Keep(profile.money, BigInteger(GoldRead().Value()));
    lag.lagging = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The amounts

const BigInteger& Ledger::Gold() {
    static const BigInteger zero(0);
    PlayerProfile* profile = Profile();
    if (!profile) return zero;
    TakeText(*profile);
    return GoldRead().Of(profile->money);
}

void Ledger::SettleGoldText() {
    PlayerProfile* profile = Profile();
    GoldText& lag = Lag();
    if (!profile || !lag.lagging) return;
    lag.lagging = false;
    if (!TextIsOurs(*profile)) return;
    profile->money = GoldRead().Value().ToString();
    GoldRead().Keep(profile->money, BigInteger(GoldRead().Value()));
}

int32_t Ledger::Diamonds() {
    const PlayerProfile* profile = Profile();
    const std::optional<BigInteger> diamonds = profile ? BigInteger::TryParse(profile->diamond) : std::nullopt;
    if (!diamonds) return 0;
    return static_cast<int32_t>(std::clamp(*diamonds, BigInteger(0), BigInteger(INT32_MAX)).ToInt64());
}

BigInteger Ledger::PrestigePoints() {
    const PlayerProfile* profile = Profile();
    return profile ? BigInteger::TryParse(profile->prestigePoints).value_or(BigInteger(0)) : BigInteger(0);
}

bool Ledger::ServerKeeps() {
    const GameManager* game = GameManager::Instance();
    return game && !game->localSaveEnabled;
}

void Ledger::SetDiamonds(int32_t diamonds) {
    PlayerProfile* profile = Profile();
    if (!profile) return;
    profile->diamond = std::to_string(std::max(diamonds, 0));
    BalanceDisplay::ShowDiamonds(BigInteger(std::max(diamonds, 0)));
}

void Ledger::SetPrestigePoints(const BigInteger& points) {
    PlayerProfile* profile = Profile();
    if (!profile) return;
    profile->prestigePoints = points.ToString();
    if (Currency_GameMenu* currency = UIManager::MenuCurrency()) currency->ChangePrestigePointText(points);
    ArtifactCard_Artifact::RefreshShownPrices();
    UIManager* ui = UIManager::Instance();
    if (InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr)
        if (ArtifactPage* page = menu->artifactPage.Get()) page->ShowAffordable();
}

void Ledger::Commit() {
    if (RestManager* rest = Server()) {
        rest->RequestSync();
        return;
    }
    if (GameManager* game = GameManager::Instance()) game->SaveNow();
}

// ---------------------------------------------------------------------------------------------
// Gold

void Ledger::SetGold(const BigInteger& gold) {
    PlayerProfile* profile = Profile();
    if (!profile) return;
    GoldText& lag = Lag();
    ++lag.version;
    if (OffFrameWorker::Installed() && mpz_sizeinbase(gold.Value().get_mpz_t(), 2) >= kTextOffFrameBits) {
        // The profile keeps its text until the job's is ready or a reader settles it.
        GoldRead().Keep(profile->money, gold);
        lag.lagging = true;
        AskForText();
    } else {
        profile->money = gold.ToString();
        GoldRead().Keep(profile->money, gold);
        lag.lagging = false;
    }
    BalanceDisplay::ShowGold(gold);
}

void Ledger::AddGold(const BigInteger& amount) { SetGold(Gold() + amount); }

bool Ledger::SpendGold(const BigInteger& price) {
    const BigInteger gold = Gold();
    if (!Profile() || gold < price) return false;
    SetGold(gold - price);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Prestige

void Ledger::Prestige(int32_t stage) {
    RestManager* rest = Server();
    if (!rest) {
        // The reset that follows writes the save with the points in it.
        SetPrestigePoints(PrestigePoints() + GameFormulas::CalculatePrestigePoint(stage));
        return;
    }
    Send(*rest, "the prestige", api_path::PRESTIGE, BodyText(B_UpdatePrestige{stage}), [](const HttpResult& result) {
        Decoded<R_UpdatePrestige> decoded = DecodeUpdatePrestige(result.body);
        const std::string problem = decoded.record ? BoundsProblem(decoded.record->data) : decoded.error;
        if (!problem.empty()) {
            LLogger::W("The prestige's answer is refused (" + problem + "); the points stay as they were");
            return;
        }
        TakePrestigePoints(BigInteger(decoded.record->data.amount));
        LLogger::D("Update Prestige Request Done");
    });
}

// ---------------------------------------------------------------------------------------------
// Purchases

bool Ledger::BuyChest(const ShopItem& item, Present present) {
    if (Diamonds() < item.cost) return false;
    RestManager* rest = Server();
    if (!rest) {
        const Grants grants = DrawChest(item);
        SetDiamonds(Diamonds() - item.cost);
        Grant(grants);
        Commit();
        if (present) present(grants);
        return true;
    }
    rest->StartTask(rest->StoreGacha(item.itemId, [present](const std::optional<std::vector<std::string>>& slugs) {
        if (!slugs) return;
        ResourceManager* registry = ResourceManager::Instance();
        Grants grants;
        // One slug is one hero; a list is a ten-hero draw. A slug no definition has grants nothing.
        for (const std::string& slug : *slugs)
            if (const VARNHero* hero = registry ? registry->GetRawVARNHero(slug) : nullptr)
                grants.push_back({*hero, 1});
        Grant(grants);
        if (RestManager* server = RestManager::Instance()) server->RequestSync();
        if (present) present(grants);
    }));
    return true;
}

bool Ledger::RollArtifact(const BigInteger& price, const std::function<const ActiveArtifact*()>& acquire) {
    const BigInteger points = PrestigePoints();
    if (!Profile() || points < price) return false;
    SetPrestigePoints(points - price);
    const ActiveArtifact* rolled = acquire ? acquire() : nullptr;
    RestManager* rest = Server();
    if (!rest || !rolled) {
        Commit();
        return true;
    }
    const std::string what = "the roll of artifact " + std::to_string(rolled->slug);
    Send(*rest, what, api_path::ARTIFACT_ROLL, BodyText(B_RollArtifact{rolled->slug}),
         [what](const HttpResult& result) {
             if (const std::optional<D_BalanceData> data = BalancesOf(result, what)) TakeBalances(data->certificates);
         });
    return true;
}

bool Ledger::BuyArtifactLevels(ActiveArtifact& artifact, int32_t levels, const BigInteger& price) {
    const BigInteger points = PrestigePoints();
    if (!Profile() || points < price) return false;
    SetPrestigePoints(points - price);
    artifact.level += levels;
    RestManager* rest = Server();
    if (!rest) {
        Commit();
        return true;
    }
    const std::string what = "the levels of artifact " + std::to_string(artifact.slug);
    const B_UpdateArtifact body{artifact.level, RestManager::AsBodyInt(PrestigePoints().ToString(), "prestige points")};
    Send(*rest, what, api_path::ARTIFACT_BUY_HEAD + std::to_string(artifact.slug) + api_path::ARTIFACT_BUY_TAIL,
         BodyText(body), [what](const HttpResult& result) {
             // A server of the original protocol answers no data: the points stay as spent here.
             const nlohmann::json answer = nlohmann::json::parse(result.body, nullptr, false);
             if (!answer.is_object() || answer.value(api_key::DATA, nlohmann::json()).is_null()) return;
             if (const std::optional<D_BalanceData> data = BalancesOf(result, what)) TakeBalances(data->certificates);
         });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Shards and stars

void Ledger::GrantShards(const VARNHero& hero, int32_t shards) {
    if (ResourceManager* registry = ResourceManager::Instance())
        registry->AddActiveVARNHeroes(hero.id, hero.rarity, 0, shards, false);
}

void Ledger::Grant(const Grants& grants) {
    for (const ShardGrant& grant : grants) GrantShards(grant.hero, grant.shards);
}

bool Ledger::Evolve(BarrackCard_Hero& card) {
    ResourceManager* registry = ResourceManager::Instance();
    HeroActor* hero = registry ? registry->GetVARNHero(card.id, card.rarity) : nullptr;
    const int32_t stars = card.GetStar();
    if (!hero || stars >= StarRating::MAX_STARS) return false;
    const int32_t cost = reward_rules::EVOLVE_SHARDS_PER_STAR * stars;
    if (hero->shards < cost) return false;
    hero->shards -= cost;
    card.SetStar(stars + 1);
    // The hero fights with its new rating at once.
    hero->starRating = card.GetStar();
    card.ChangeShardText(hero->shards);
    if (UIManager* ui = UIManager::Instance())
        if (UnlockedCard_Hero* heroCard = ui->GetVARNHeroCard(card.id, card.rarity)) heroCard->ChangeDPSText();
    if (RestManager* rest = Server()) {
        Send(*rest, "the evolution of " + hero->GetHeroProperties().slug, api_path::BARRACKS_UPGRADE,
             BodyText(B_UpdateBarrack{hero->GetHeroProperties().slug, card.GetStar(), 0}),
             [](const HttpResult&) { LLogger::D("Update Barrack Request Done"); });
        return true;
    }
    Commit();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Rewards

void Ledger::ClaimReward(const std::string& kind, const std::string& id, Grants local, Present present) {
    RestManager* rest = Server();
    const auto grantLocally = [local, present] {
        Grant(local);
        Commit();
        if (present) present(local);
    };
    if (!rest) {
        grantLocally();
        return;
    }
    const std::string what = "the " + kind + " reward " + id;
    Send(
        *rest, what, api_path::REWARDS, BodyText(B_ClaimReward{kind, id, 0}),
        [what, present](const HttpResult& result) {
            const std::optional<D_BalanceData> data = BalancesOf(result, what);
            if (!data) return;
            const Grants grants = GrantsOf(data->granted);
            Grant(grants);
            TakeBalances(data->certificates);
            if (present) present(grants);
        },
        grantLocally);
}

void Ledger::ClaimAdvertDiamonds(const std::function<void(bool)>& show) {
    RestManager* rest = Server();
    if (!rest) {
        if (show) show(true);
        return;
    }
    const std::string what = "the diamond advert";
    Send(
        *rest, what, api_path::REWARDS,
        BodyText(B_ClaimReward{std::string(reward_rules::ADVERT), std::string(reward_rules::ADVERT_DIAMONDS), 0}),
        [what, show](const HttpResult& result) {
            const std::optional<D_BalanceData> data = BalancesOf(result, what);
            if (!data) return;
            TakeBalances(data->certificates);
            if (show) show(false);
        },
        [show] {
            if (show) show(true);
        });
}

void Ledger::AddDiamond() {
    const int32_t held = Diamonds();
    SetDiamonds(held == INT32_MAX ? held : held + 1);
}

// ---------------------------------------------------------------------------------------------
// The server's answers

void Ledger::TakeBalances(const std::vector<D_Certificate>& certificates) {
    if (certificates.size() < 2) return;
    TakeDiamonds(certificates[0].pivot.amount);
    if (const std::optional<BigInteger> points = BigInteger::TryParse(certificates[1].pivot.amount))
        TakePrestigePoints(*points);
}

void Ledger::TakeDiamonds(const std::string& amount) {
    if (!ServerKeeps()) return;
    if (const std::optional<BigInteger> diamonds = BigInteger::TryParse(amount); diamonds && diamonds->FitsInt64())
        SetDiamonds(static_cast<int32_t>(std::clamp<int64_t>(diamonds->ToInt64(), 0, INT32_MAX)));
}

void Ledger::TakePrestigePoints(const BigInteger& points) {
    if (ServerKeeps()) SetPrestigePoints(points);
}

Ledger::Grants Ledger::GrantsOf(const std::vector<D_HeroShard>& granted) {
    Grants grants;
    const ResourceManager* registry = ResourceManager::Instance();
    for (const D_HeroShard& entry : granted)
        if (const VARNHero* hero = registry ? registry->GetRawVARNHero(entry.slug) : nullptr)
            grants.push_back({*hero, entry.shard});
    return grants;
}

// ---------------------------------------------------------------------------------------------
// The developer's credits

namespace {

// A developer's credit: local applies it here, the server's answer otherwise.
void DebugCredit(std::string_view kind, const std::string& id, int32_t amount, const std::function<void()>& local,
                 const Ledger::Present& present = {}) {
    RestManager* rest = Ledger::ServerKeeps() ? RestManager::Instance() : nullptr;
    if (!rest) {
        local();
        return;
    }
    const std::string what = "the developer's credit " + std::string(kind);
    Send(
        *rest, what, api_path::REWARDS, BodyText(B_ClaimReward{std::string(kind), id, amount}),
        [what, present](const HttpResult& result) {
            const std::optional<D_BalanceData> data = BalancesOf(result, what);
            if (!data) return;
            const Ledger::Grants grants = Ledger::GrantsOf(data->granted);
            for (const Ledger::ShardGrant& grant : grants) Ledger::GrantShards(grant.hero, grant.shards);
            Ledger::TakeBalances(data->certificates);
            if (present) present(grants);
        },
        local);
}

}  // namespace

void Ledger::DebugSetDiamonds(int32_t diamonds) {
    DebugCredit(reward_rules::DEBUG_DIAMONDS, "", diamonds, [diamonds] { SetDiamonds(diamonds); });
}

void Ledger::DebugSetPrestigePoints(const BigInteger& points) {
    const int32_t amount = RestManager::AsBodyInt(points.ToString(), "prestige points");
    DebugCredit(reward_rules::DEBUG_POINTS, "", amount, [points] { SetPrestigePoints(points); });
}

void Ledger::DebugGrantShards(const VARNHero& hero, int32_t shards) {
    shards = shards == 0 ? 1 : shards;  // as a reward's grant counts it
    DebugCredit(reward_rules::DEBUG_SHARDS, hero.slug, shards, [hero, shards] { GrantShards(hero, shards); });
}

}  // namespace ulvo
