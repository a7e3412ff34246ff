// The battle loop: the stage level, the monster on screen, the boss fight, queued damage, saving.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "battle/boss_session.h"
#include "battle/enemy.h"
#include "model/hero.h"
#include "model/player_profile.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "ui/audio/sound_ids.h"

namespace ulvo {

struct DamagedSave;

class GameManager : public Component, public SceneSingleton<GameManager> {
    ULVO_COMPONENT(GameManager)
public:
    static constexpr float AUTOSAVE_INTERVAL = 45.0f;
    // The scenery is asked to change at every stage that is a multiple of this.
    static constexpr int32_t SCENERY_STEP = 11;
    // Seconds a dungeon's boss gives the player.
    static constexpr float DUNGEON_BOSS_TIME = 60;

    bool localSaveEnabled = true;  // true: the local save file; false: the server
    bool onDebugBuild = false;     // debug lines and the developer panel; copied into the logger's switch at start-up
    int32_t level = 1;
    Handle<Enemy> currentEnemy;
    std::optional<Hero> playerHero;
    std::optional<PlayerProfile> playerData;
    int32_t enemiesKilled = 0;
    int32_t enemiesRequired = 6;
    BossSession bossSession = BossSession::AUTO;
    Vec3 monsterPos;
    Vec3 bossPos;
    float bossTime = 30;
    bool bossStart = false;
    bool onDungeon = false;
    float saveTime = 0;
    std::deque<BigInteger> damageQueue;

    static void DescribeFields(FieldList<GameManager>& fields);

    // Queues damage; the loop applies one queued amount per frame.
    void EnqueueDamage(const BigInteger& amount);
    void DamageEnemy(const BigInteger& amount);
    // The current monster while it can still be hit: alive, and not a boss shrinking away after
    // its fight was lost. None otherwise.
    Enemy* FightingEnemy() const;
    // Drops a coin cluster worth the current monster's gold at its position.
    void GetBounty();
    // Drops a coin cluster worth an ordinary monster of this level (advert gold).
    void GetScaledMoney();
    void GetEnemy(int waitMiliseconds, bool defeated, bool updateBtn);
    void GetNewEnemy(int waitMiliseconds);
    void GetBoss(int waitMiliseconds);
    void DefeatBoss(int waitMiliseconds);
    void CancelBoss();
    // Starts stage newLevel afresh: no kills, no boss fight, a new ordinary monster.
    void JumpToStage(int32_t newLevel);
    void ResetProgress();
    // Turns the fight into a dungeon run of killsRequired monsters and a boss; a stage boss fight
    // under way ends, and the stage's boss can be called again after the dungeon.
    void StartDungeon(int32_t killsRequired);
    void SaveProfile();
    // Writes the profile now, as the periodic save does, when local saving is on and start-up
    // has loaded it; the program calls it when it closes. False when that save failed.
    bool SaveBeforeQuit();

    // Staged start-up, run by the UI manager after the resource registry's.
    Task Init();
    Task ie_GetEnemy(int waitMiliseconds, bool defeated, bool updateBtn);
    Task ie_GetBoss(int waitMiliseconds);
    Task ie_DefeatBoss(int waitMiliseconds);
    Task ie_GetDungeonBoss(int waitMiliseconds);
    Task ie_SaveProfile();

    // The save file: the persistent data folder + "/saves/SAVEDATA.save".
    static std::string SaveFilePath();

    // Position where coins dropped for advert gold appear.
    static constexpr Vec3 SCALED_MONEY_POSITION{0, 3, 11};
    // Where the burst of a beaten monster is shown.
    static constexpr Vec3 MONSTER_DEATH_POSITION{0.8f, 1.6f, 8};

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    int UpdateOrder() const override { return -100; }  // the battle loop runs first in every frame

private:
    // Makes a fresh monster or boss from the registry current at pos with hp hit points.
    Enemy* SpawnCurrent(bool boss, Vec3 pos, const BigInteger& hp);
    void DestroyCurrentEnemy();
    // Coins of the run that is ending would pay into the new one: they go unpaid.
    void RemoveUnpaidCoins();
    void ShowKillCount();
    void PlayMusicUnlessShopping(BGM track);
    void CopyLiveLevelsIntoProfile();
    // Copies the live levels into the profile and writes the save. A failure is always logged
    // with the path and the reason, and told on screen once per run.
    bool WriteSave();
    // The three roster codes rebuilt at once from the live rosters, once start-up restored them.
    void EncodeRostersNow();
    // Takes the start-up's note of a save that could not be used: tells the player, and when
    // the file could not be kept aside, keeps this run from saving over it.
    void HandleDamagedSave(const DamagedSave& damaged);
    // Warns in the log (always) that the save at its path cannot be written, and why; tells the
    // player once.
    void ReportSaveProblem(const std::string& reason);
    void TellPlayerOnce(const std::string& text);
    void SpawnBoss(const BigInteger& hp);
    void AdvanceStage(int waitMiliseconds);
    // The dungeon ends, won or lost: kills back to 0 of 6, the stage's scenery again.
    void EndDungeonRun();
    void WinDungeon(int waitMiliseconds);
    // A dungeon boss out of time: no reward; the stage scenery and the stage's monsters return.
    void LeaveDungeon();
    // The stage manager shows the scenery of the current level.
    void ChangeScenery(bool onInit);
    // The stage indicator starts over at the current level.
    void RestartIndicator();

    std::string saveRefusal_;  // why this run must not write the save; empty while it may
    bool toldPlayer_ = false;
    Handle<Enemy> leavingBoss;  // the boss shrinking away after a lost fight, until it is replaced
};

}  // namespace ulvo
