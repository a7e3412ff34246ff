/*
 * Turns the stage fight into a dungeon run and back by rewriting the GameManager's counters and
 * flags, while BattleLoop goes on doing the spawning and damage. Start sets the new kill target,
 * ie_GetDungeonBoss brings the boss once it is reached, and Win or Leave closes the run through
 * End. The stage level itself is not changed here.
 */
#include "battle/dungeon_run.h"

#include "battle/battle_loop.h"
#include "battle/battle_screens.h"
#include "battle/game_manager.h"
#include "battle/scenery_and_music.h"
#include "numbers/game_formulas.h"
#include "progression/dungeon_manager.h"

namespace ulvo {

void DungeonRun::Start(GameManager& game, int32_t killsRequired) {
    // A stage boss task still waiting checks this flag before it spawns, and gives up.
    game.onDungeon = true;
    // A stage boss fight, or a boss on its way, ends here: its timer stops and its boss goes.
    game.bossSession = BossSession::AUTO;
    game.bossStart = false;
    game.damageQueue.clear();
    BattleLoop::DestroyCurrentEnemy(game);
    game.enemiesKilled = 0;
    game.enemiesRequired = killsRequired;
    // Asks now for the same level that ie_GetDungeonBoss will need, so that huge hit points can be
    // worked out during the ordinary fights.
    if (DungeonManager* dungeons = DungeonManager::Instance())
        game.HealthForecast().Ask(dungeons->dungeonLevel + killsRequired / 2, true);
    BattleLoop::ShowKillCount(game);
    BattleScreens::ShowBossButton(game.bossSession);
    game.GetNewEnemy(200);
}

Task DungeonRun::ie_GetDungeonBoss(GameManager& game, int wait) {
    game.bossTime = GameManager::DUNGEON_BOSS_TIME;
    BattleScreens::ShowBossTime(game.bossTime);
    game.bossSession = BossSession::ON_FIGHT;
    SceneryAndMusic::PlayMusicUnlessShopping(BGM::DUNGEON);
    BattleLoop::DestroyCurrentEnemy(game);
    BattleLoop::ShowKillCount(game);  // the last monster's kill, as the stage's boss shows it
    co_await BattleLoop::WaitMilliseconds(wait);
    if (!game.onDungeon || !BattleLoop::ClearWayForBoss(game)) co_return;
    DungeonManager* dungeons = DungeonManager::Instance();
    // Whole-number halving: dungeon level 40 with 7 kills required gives 40 + 3 = 43.
    const int32_t bossLevel = (dungeons ? dungeons->dungeonLevel : game.level) + game.enemiesRequired / 2;
    BigInteger hp;
    co_await BattleLoop::ie_WaitForHealth(game, bossLevel, true, hp);
    if (game.currentEnemy || !game.onDungeon) co_return;
    BattleLoop::SpawnBoss(game, BigInteger(2) * hp);
}

void DungeonRun::End(GameManager& game) {
    game.onDungeon = false;
    game.bossStart = false;
    game.bossSession = BossSession::AUTO;
    game.enemiesKilled = 0;
    game.enemiesRequired = 6;
    SceneryAndMusic::ChangeScenery(game.level, false);
}

void DungeonRun::Win(GameManager& game, int wait) {
    // Back on the stage, its own music plays under the returning scenery.
    End(game);
    if (DungeonManager* dungeons = DungeonManager::Instance()) dungeons->GetRewards();
    game.GetEnemy(wait, true, false);
}

void DungeonRun::Leave(GameManager& game) {
    End(game);
    BattleLoop::ShowKillCount(game);
    // Unlike in Win, the boss that ran out of time is still alive and on screen, so it is removed
    // here.
    BattleLoop::DestroyCurrentEnemy(game);
    SceneryAndMusic::PlayMusicUnlessShopping(BGM::MAIN);
    BattleScreens::ShowBossButton(game.bossSession);
    game.GetNewEnemy(200);
}

}  // namespace ulvo
