#include "battle/save_schedule.h"

#include "battle/battle_screens.h"
#include "battle/game_manager.h"
#include "battle/skill_manager.h"
#include "persistence/rest_manager.h"
#include "persistence/serialization_manager.h"
#include "util/l_logger.h"

namespace ulvo {

void SaveSchedule::CountDown(GameManager& game, float dt) {
    game.saveTime += dt;
    if (game.saveTime < GameManager::AUTOSAVE_INTERVAL) return;
    game.saveTime = 0;
    game.StartTask(ie_SaveProfile(game));
}

void SaveSchedule::LoadProfile(GameManager& game) {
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
        // Before a login the game holds no account: sending its fresh progress would overwrite
        // the player's progress on the server.
        if (RestManager* rest = RestManager::Instance(); rest && rest->onLogin) co_await rest->SaveToServer();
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
    if (!game.playerData || !game.localSaveEnabled || !BattleScreens::StartUpFinished()) return true;
    EncodeRostersNow();
    const bool saved = WriteSave(game);
    LLogger::D(saved ? "Save on quit complete!" : "Save on quit failed!");
    return saved;
}

void SaveSchedule::SaveAfterReset(GameManager& game) {
    if (!game.playerData) return;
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
