// The battle's manager: the stage level, the monster on screen, the boss fight, queued damage and
// saving. It holds the state and hosts the tasks; the rules are BattleLoop's, SaveSchedule's,
// DungeonRun's and SceneryAndMusic's.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "battle/battle_loop.h"
#include "battle/boss_session.h"
#include "battle/enemy.h"
#include "battle/save_schedule.h"
#include "model/hero.h"
#include "model/player_profile.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"

namespace ulvo {

class GameManager : public Component, public SceneSingleton<GameManager> {
    ULVO_COMPONENT(GameManager)
public:
    static constexpr float AUTOSAVE_INTERVAL = 45.0f;
    // The scenery is asked to change at every stage that is a multiple of this.
    static constexpr int32_t SCENERY_STEP = 11;
    // Seconds a dungeon's boss gives the player.
    static constexpr float DUNGEON_BOSS_TIME = 60;
    // The longest the game waits for the server when it closes, in seconds of real time.
    static constexpr double CLOSING_SECONDS = 5;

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
    // Writes the save now, as after a transaction, when local saving is on and start-up has
    // restored the rosters. False when that save failed.
    bool SaveNow();
    // Called every frame while the program closes: true while the progress is still on its way to
    // the server (local saving off), with a notice on screen, for at most CLOSING_SECONDS.
    bool Closing();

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
    // Coins of the run that is ending would pay into the new one: they go unpaid.
    void RemoveUnpaidCoins();

    BattleLoop loop_;
    SaveSchedule saves_;
};

}  // namespace ulvo
