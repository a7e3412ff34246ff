#include "battle/save_schedule.h"

#include <fmt/format.h>

#include "battle/battle_screens.h"
#include "battle/game_manager.h"
#include "battle/skill_manager.h"
#include "persistence/ledger.h"
#include "persistence/rest_manager.h"
#include "persistence/serialization_manager.h"
#include "platform/core/time.h"
#include "ui/save_notice.h"
#include "util/l_logger.h"

namespace ulvo {

void SaveSchedule::CountDown(GameManager& game, float dt) {
    game.saveTime += dt;
    if (game.saveTime < GameManager::AUTOSAVE_INTERVAL) return;
    game.saveTime = 0;
    game.StartTask(ie_SaveProfile(game));
}

void SaveSchedule::LoadProfile(GameManager& game) {
    Ledger::SettleGoldText();  // nothing of the profile left behind lags into the loaded one
    game.playerData.reset();
    if (game.localSaveEnabled) {
        DamagedSave damaged;
        if (std::optional<PlayerProfile> saved = SerializationManager::Load(GameManager::SaveFilePath(), &damaged)) {
            LLogger::D("Save game detected");
            if (!damaged.reason.empty()) reporter_.HandleDamagedSave(damaged);
            game.playerData = std::move(*saved);
            game.level = game.playerData->currentLevel;
            if (SkillManager* skills = SkillManager::Instance()) {
                skills->superiorStrikeLevel = game.playerData->superiorStrike;
                skills->bullsEyeLevel = game.playerData->bullsEye;
                skills->makeItRainLevel = game.playerData->makeItRain;
                skills->warCryLevel = game.playerData->warCry;
                skills->doppelgangerLevel = game.playerData->doppelganger;
            }
        } else {
            LLogger::D("No save game detected!");
            if (!damaged.reason.empty()) reporter_.HandleDamagedSave(damaged);
        }
        // The player learns at once, not at the first periodic save, that none will succeed.
        std::string reason;
        if (reporter_.Refusal().empty() && !SerializationManager::CanSave(&reason)) reporter_.ReportSaveProblem(reason);
    }
    if (!game.playerData) game.playerData = PlayerProfile{};
}

Task SaveSchedule::ie_SaveProfile(GameManager& game) {
    if (!game.playerData) co_return;
    if (!game.localSaveEnabled) {
        // Before a login the game holds no account: the sync sends nothing until one succeeds,
        // so that a fresh game never overwrites the player's progress on the server.
        if (RestManager* rest = RestManager::Instance()) rest->RequestSync();
        co_return;
    }
    // The rosters are encoded only once start-up has restored them; before that the stored codes
    // are the rosters and are written back as they are.
    RestManager* rest = RestManager::Instance();
    if (rest && BattleScreens::StartUpFinished()) {
        co_await rest->LocalSaveHero();
        co_await rest->LocalSaveBarrack();
        co_await rest->LocalSaveArtifact();
    }
    if (!game.playerData) co_return;
    LLogger::D(WriteSave(game) ? "Auto save complete!" : "Auto save failed!");
}

bool SaveSchedule::SaveBeforeQuit(GameManager& game) {
    if (!game.localSaveEnabled) {
        const RestManager* rest = RestManager::Instance();
        if (!rest || !rest->onLogin || rest->SyncedAll()) return true;
        LLogger::WarnAlways(fmt::format(
            "The progress could not reach the server before the game closed ({} transaction(s) not acknowledged{})",
            rest->TransactionsWaiting(), rest->Syncing() ? ", the save still on its way" : ""));
        return false;
    }
    if (!game.playerData || !BattleScreens::StartUpFinished()) return true;
    EncodeRostersNow();
    const bool saved = WriteSave(game);
    LLogger::D(saved ? "Save on quit complete!" : "Save on quit failed!");
    return saved;
}

bool SaveSchedule::SaveNow(GameManager& game) {
    if (!game.playerData || !game.localSaveEnabled || !BattleScreens::StartUpFinished()) return true;
    EncodeRostersNow();
    return WriteSave(game);
}

bool SaveSchedule::Closing(GameManager& game) {
    RestManager* rest = RestManager::Instance();
    if (game.localSaveEnabled || !rest || !rest->onLogin) return false;
    const double now = Time::realtimeSinceStartup();
    if (closingSince_ < 0) {
        closingSince_ = now;
        rest->RequestSync();
        SaveNotice::ShowClosing("Saving\u2026");
    }
    return rest->Syncing() && now - closingSince_ < GameManager::CLOSING_SECONDS;
}

void SaveSchedule::SaveAfterReset(GameManager& game) {
    // With local saving off the server's account is the record: the save file stays the local
    // record as it was, for the day local saving is turned on again.
    if (!game.playerData || !game.localSaveEnabled) return;
    EncodeRostersNow();
    WriteSave(game);
}

bool SaveSchedule::WriteSave(GameManager& game) {
    CopyLiveLevelsIntoProfile(game);
    std::string reason = reporter_.Refusal();
    if (reason.empty() && SerializationManager::Save(SerializationManager::SAVE_NAME, *game.playerData, &reason))
        return true;
    reporter_.ReportSaveProblem(reason);
    return false;
}

void SaveSchedule::EncodeRostersNow() {
    RestManager* rest = RestManager::Instance();
    if (rest && BattleScreens::StartUpFinished()) rest->EncodeAllNow();
}

void SaveSchedule::CopyLiveLevelsIntoProfile(GameManager& game) {
    Ledger::SettleGoldText();
    PlayerProfile& p = *game.playerData;
    p.currentLevel = game.level;
    if (game.playerHero) {
        p.heroSlash = game.playerHero->slashMastery;
        p.heroCritical = game.playerHero->criticalMastery;
        p.heroLuck = game.playerHero->luckMastery;
    }
    if (SkillManager* skills = SkillManager::Instance()) {
        p.superiorStrike = skills->superiorStrikeLevel;
        p.bullsEye = skills->bullsEyeLevel;
        p.makeItRain = skills->makeItRainLevel;
        p.warCry = skills->warCryLevel;
        p.doppelganger = skills->doppelgangerLevel;
    }
}

}  // namespace ulvo
