/*
 * Settles which record of progress stays in force after a login and loads it into the running
 * game. Apply compares the saving mode with the one remembered from the last login, weighs the two
 * records by Standing where a switch calls for it, and awaits TakeAccount or TakeSave. Both apply
 * the plain progress first and then restore the rosters step by step through RestManager, while
 * balances go to the shared Ledger. TakeSave ends by queueing LiveRecord, which reads the game's
 * state back and so must run after the restore.
 */
#include "persistence/record_switch.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/diamond.h"
#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "persistence/ledger.h"
#include "persistence/preference_keys.h"
#include "persistence/preferences_ext.h"
#include "persistence/rest_manager.h"
#include "persistence/serialization_manager.h"
#include "platform/store/preference_store.h"
#include "progression/artifact_manager.h"
#include "progression/quest_manager.h"
#include "progression/resource_manager.h"
#include "protocol/account_bounds.h"
#include "protocol/api_names.h"
#include "ui/barrack_card_hero.h"
#include "ui/save_notice.h"
#include "ui/ui_manager.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// The points are the amount of the second certificate in the list, so its position matters. A
// shorter list or an amount that does not parse counts as 0.
BigInteger PointsOf(const AccountAnswer& account) {
    return account.certificates.size() < 2
               ? BigInteger(0)
               : BigInteger::TryParse(account.certificates[1].pivot.amount).value_or(BigInteger(0));
}

void ShowQuestLine(int32_t level) {
    if (QuestManager* quests = QuestManager::Instance()) quests->ShowQuestFor(level);
}

// What the running game owns, for the account to take over.
B_ImportAccount LiveRecord() {
    // Each part is filled only when its manager exists; otherwise the record keeps its default for
    // that part.
    B_ImportAccount record;
    const GameManager* game = GameManager::Instance();
    if (game) record.stage = game->level;
    if (game && game->playerData) record.highest_stage = game->playerData->highestLevel;
    record.diamonds = Ledger::Diamonds();
    record.point = RestManager::AsBodyInt(Ledger::PrestigePoints().ToString(), "prestige points");
    const ResourceManager* registry = ResourceManager::Instance();
    if (registry)
        for (const Handle<HeroActor>& handle : registry->activeVarnHeroList)
            if (const HeroActor* hero = handle.Get())
                record.heroes.push_back({hero->GetHeroProperties().slug, hero->level, hero->starRating, hero->shards});
    // Only cards of heroes not yet owned are listed here, because an owned hero's shards already
    // went out with its heroes entry. A card whose hero has no definition is left out.
    if (const UIManager* ui = UIManager::Instance(); ui && registry)
        for (const Handle<BarrackCard_Hero>& handle : ui->barrackCardList)
            if (const BarrackCard_Hero* card = handle.Get();
                card && card->shards > 0 && !registry->IsHeroOwned(card->id, card->rarity))
                if (const VARNHero* hero = registry->GetRawVARNHero(card->id, card->rarity))
                    record.barracks.push_back({hero->slug, card->shards});
    if (const ArtifactManager* artifacts = ArtifactManager::Instance())
        for (const ActiveArtifact& artifact : artifacts->activeArtifacts)
            record.artifacts.push_back({artifact.slug, artifact.level});
    return record;
}

}  // namespace

RecordSwitch::Standing RecordSwitch::Standing::Of(const PlayerProfile& profile) {
    // The larger of the two stages counts, so a record with currentLevel 40 and highestLevel 35
    // stands at 40.
    return {std::max(profile.currentLevel, profile.highestLevel),
            BigInteger::TryParse(profile.prestigePoints).value_or(BigInteger(0))};
}

RecordSwitch::Standing RecordSwitch::Standing::Of(const AccountAnswer& account) {
    return {std::max(account.stage, account.highestStage), PointsOf(account)};
}

bool RecordSwitch::Standing::FurtherThan(const Standing& other) const {
    // Points decide only between equal stages: stage 51 with 0 points beats stage 50 with 900.
    // Equal records are not further than each other, so on a tie the caller's default wins.
    return reached != other.reached ? reached > other.reached : points > other.points;
}

void RecordSwitch::Tell(const std::string& text) {
    LLogger::D(text);
    SaveNotice::Show(text);
}

// The account is taken by value so that it lives in this task across the waits; TakeAccount only
// borrows it.
Task RecordSwitch::Apply(RestManager& rest, AccountAnswer account) {
    GameManager* game = GameManager::Instance();
    // Leaves before the mode is remembered, so a switch is still noticed at the next login.
    if (!game || !game->playerData) co_return;
    const bool local = game->localSaveEnabled;
    // A first login (no mode remembered) is no switch.
    const bool switched = PreferenceStore::Default().HasKey(PreferenceKeys::LOCAL_SAVING) &&
                          PreferencesExt::GetBool(PreferenceKeys::LOCAL_SAVING) != local;
    // Must follow the comparison above, which would otherwise find the modes equal every time.
    PreferencesExt::SetBool(PreferenceKeys::LOCAL_SAVING, local);
    const Standing server = Standing::Of(account);
    if (!local) {
        std::optional<PlayerProfile> saved;
        // The save file is read only after a switch. Without one the server's account is applied
        // with no comparison.
        if (switched) saved = SerializationManager::Load(SerializationManager::SavePath());
        if (saved && Standing::Of(*saved).FurtherThan(server)) {
            // Read before the profile is moved into TakeSave, since the message needs it
            // afterwards.
            const int32_t reached = Standing::Of(*saved).reached;
            co_await TakeSave(rest, std::move(*saved));
            Tell(fmt::format("Saving on the server: this device's save (stage {}) was further along and is kept",
                             reached));
            co_return;
        }
        co_await TakeAccount(rest, account);
        if (switched)
            Tell(fmt::format("Saving on the server: the server's progress (stage {}) is kept", server.reached));
        co_return;
    }
    // With local saving on and no switch, the running game already holds the record to keep.
    if (!switched) co_return;
    const Standing saved = Standing::Of(*game->playerData);
    // A tie keeps the device's save here, while with local saving off a tie keeps the server's
    // account: the side now saved to has the advantage.
    if (!server.FurtherThan(saved)) {
        Tell(fmt::format("Saving on this device: its save (stage {}) is kept", saved.reached));
        co_return;
    }
    co_await TakeAccount(rest, account);
    // Comes after the account is fully applied, so that the save takes in the new progress and not
    // the old.
    game->SaveNow();
    Tell(fmt::format("Saving on this device: the server's progress (stage {}) was further along and is kept",
                     server.reached));
}

Task RecordSwitch::TakeAccount(RestManager& rest, const AccountAnswer& account) {
    account.ApplyProgress();
    co_await rest.DecodeHeroesResponse(account.heroes);
    co_await rest.DecodeBarracksResponse(account.barracks);
    co_await rest.DecodeArtifactResponse(account.artifacts);
    co_await rest.DecodeCertificatesResponse(account.certificates);
    // The game is looked up again because it may have gone during the waits. A highestStage of 0
    // leaves the profile's own value in place.
    if (GameManager* game = GameManager::Instance(); game && game->playerData && account.highestStage > 0)
        game->playerData->highestLevel = account.highestStage;
    // The quest in progress follows the stage the account stands at, as at a start.
    if (const GameManager* game = GameManager::Instance()) ShowQuestLine(game->level);
}

Task RecordSwitch::TakeSave(RestManager& rest, PlayerProfile saved) {
    AccountAnswer::FromSave(saved).ApplyProgress();
    // A money text that does not parse leaves the gold as it is, whereas unreadable prestige
    // points below become 0.
    if (const std::optional<BigInteger> gold = BigInteger::TryParse(saved.money)) Ledger::SetGold(*gold);
    if (GameManager* game = GameManager::Instance(); game && game->playerData) {
        game->playerData->highestLevel = saved.highestLevel;
        game->playerData->prestigeTimes = saved.prestigeTimes;
    }
    co_await rest.DecodeHeroCode(saved.heroCode, saved.h_code);
    co_await rest.DecodeBarrackCode(saved.barrackCode, saved.b_code);
    co_await rest.DecodeArtifactCode(saved.artifactCode, saved.a_code);
    Ledger::SetDiamonds(Diamond::Count(saved.diamond));
    Ledger::SetPrestigePoints(BigInteger::TryParse(saved.prestigePoints).value_or(BigInteger(0)));
    ShowQuestLine(saved.currentLevel);
    // The record goes out once the login is done; the save's chain after it sends the progress.
    RestManager::Transaction transaction;
    transaction.what = "the save taken over";
    transaction.path = api_path::ACCOUNT_IMPORT;
    // The body is built at once from the live game, so it holds what was really restored; changes
    // made after this line are not in it.
    transaction.body = BodyText(LiveRecord());
    // Captures nothing, so it can run after this task has ended. The balances are taken only when
    // the answer decodes and passes its bounds; otherwise the ledger stays unchanged.
    transaction.answered = [](const HttpResult& result) {
        Decoded<R_Balances> decoded = DecodeBalances(result.body);
        const std::string problem = decoded.record ? BoundsProblem(decoded.record->data) : decoded.error;
        if (problem.empty()) Ledger::TakeBalances(decoded.record->data.certificates);
    };
    rest.Enqueue(std::move(transaction));
}

}  // namespace ulvo
