/*
 * Runs the fight as a chain from hit to kill to next spawn. Damage leaves the queue one amount at
 * a time, and a kill pays its gold, then starts the task that brings the next monster or, for a
 * beaten boss, the next level. The state sits in the GameManager: currentEnemy is the single slot
 * for whoever is on screen, bossSession says how the boss stands, and bossStart lets the timer
 * run. Tasks overlap, so a spawning task looks at these fields again after its waits, before it
 * fills the slot.
 */
#include "battle/battle_loop.h"

#include "battle/battle_screens.h"
#include "battle/dungeon_run.h"
#include "battle/game_manager.h"
#include "battle/scenery_and_music.h"
#include "battle/ulvo_actor.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"
#include "platform/task/wait_cache.h"
#include "platform/tween/tween.h"
#include "progression/quest_manager.h"
#include "progression/resource_manager.h"

namespace ulvo {

void BattleLoop::CountDownBoss(GameManager& game, float dt) {
    if (!game.bossStart) return;
    game.bossTime -= dt;
    BattleScreens::ShowBossTime(game.bossTime);
    if (game.bossTime <= 0) {
        game.bossStart = false;
        BattleScreens::ShowBossEscaped(game.onDungeon);
        // Runs after the message, since leaving a dungeon clears onDungeon, which the message has
        // just been given.
        CancelBoss(game);
    }
}

void BattleLoop::ApplyQueuedDamage(GameManager& game) {
    if (game.damageQueue.empty()) return;
    BigInteger amount = std::move(game.damageQueue.front());
    // The amount is moved out and removed before the hit lands, because DamageEnemy may clear the
    // whole queue. Each call spends one amount, so several queued hits land over several calls.
    game.damageQueue.pop_front();
    DamageEnemy(game, amount);
}

Enemy* BattleLoop::FightingEnemy(const GameManager& game) const {
    Enemy* enemy = game.currentEnemy.Get();
    if (!enemy || enemy->health.Sign() <= 0 || enemy == leavingBoss_.Get()) return nullptr;
    return enemy;
}

void BattleLoop::DamageEnemy(GameManager& game, const BigInteger& amount) {
    // A monster already beaten (waiting to be replaced) takes no more damage, so it can never be
    // counted or paid twice; nor does a boss whose fight is lost, so killing it while it shrinks
    // away cannot skip the boss button's return.
    Enemy* enemy = FightingEnemy(game);
    if (!enemy) {
        game.damageQueue.clear();
        return;
    }
    enemy->health -= amount;
    // An overkill is cut to zero so that the HUD gets no negative value: 5 hit points less 8 gives
    // -3, which becomes 0, and the kill is counted here once.
    if (enemy->health.Sign() <= 0) {
        ++game.enemiesKilled;
        enemy->health = 0;
    }
    BattleScreens::ShowHealth(*enemy);
    if (enemy->health.Sign() != 0) return;
    // Must precede the spawn tasks: they destroy the current monster, whose position and maxHealth
    // the bounty reads.
    GetBounty(game);
    if (ResourceManager* registry = ResourceManager::Instance())
        if (UlvoActor* ulvo = registry->ulvo.Get()) ulvo->ClearAnimationQueue();
    game.damageQueue.clear();
    if (game.bossSession == BossSession::ON_FIGHT) game.StartTask(ie_DefeatBoss(game, 1000));
    else GetNewEnemy(game, 1000);
}

void BattleLoop::CancelBoss(GameManager& game) {
    if (game.onDungeon) {
        DungeonRun::Leave(game);
        return;
    }
    if (game.bossSession != BossSession::ON_FIGHT) return;
    game.bossSession = BossSession::WAIT;
    SceneryAndMusic::PlayMusicUnlessShopping(BGM::MAIN);
    game.bossStart = false;
    Enemy* boss = game.currentEnemy.Get();
    if (!boss) {
        game.GetEnemy(200, false, true);
        return;
    }
    leavingBoss_ = boss;
    // The callback runs later, when the manager may be gone, so it holds a handle and checks it
    // instead of keeping the reference.
    Handle<GameManager> self = &game;
    Tween::Kill(boss->gameObject());
    Tween::Scale(boss->gameObject(), Vec3{0.01f, 0.01f, 0.01f}, 0.1f).OnComplete([self] {
        if (GameManager* gm = self.Get()) gm->GetEnemy(200, false, true);
    });
}

void BattleLoop::GetBounty(GameManager& game) {
    Enemy* enemy = game.currentEnemy.Get();
    ResourceManager* registry = ResourceManager::Instance();
    if (!enemy || !registry) return;
    registry->SpawnCoinParticle(enemy->transform().position(), GameFormulas::GetEnemyGold(enemy->maxHealth));
    SceneryAndMusic::PlaySound(SFX::COIN_COMPILE);
}

// Pays at once when the forecast already has the hit points; otherwise ie_GetScaledMoney waits for
// them over later frames and pays the same way. No monster is involved, so the coins start from a
// fixed position.
void BattleLoop::GetScaledMoney(GameManager& game) {
    const std::optional<BigInteger> hp = game.HealthForecast().Take(game.level, false);
    if (!hp) {
        game.StartTask(ie_GetScaledMoney(game));
        return;
    }
    if (ResourceManager* registry = ResourceManager::Instance())
        registry->SpawnCoinParticle(GameManager::SCALED_MONEY_POSITION, GameFormulas::GetEnemyGold(*hp));
    SceneryAndMusic::PlaySound(SFX::COIN_COMPILE);
}

Task BattleLoop::ie_GetScaledMoney(GameManager& game) {
    BigInteger hp;
    co_await ie_WaitForHealth(game, game.level, false, hp);
    if (ResourceManager* registry = ResourceManager::Instance())
        registry->SpawnCoinParticle(GameManager::SCALED_MONEY_POSITION, GameFormulas::GetEnemyGold(hp));
    SceneryAndMusic::PlaySound(SFX::COIN_COMPILE);
}

// The level and hp references are used across frames, so both must outlive the wait; the callers
// here pass game.level or a local of the task that awaits this one.
Task BattleLoop::ie_WaitForHealth(GameManager& game, const int32_t& level, bool isBoss, BigInteger& hp) {
    std::optional<BigInteger> known = game.HealthForecast().Take(level, isBoss);
    while (!known) {
        co_await NextFrame{};
        known = game.HealthForecast().Take(level, isBoss);
    }
    hp = std::move(*known);
}

// Chooses between monster and boss. With 6 kills required, the 5th kill brings another monster;
// the 6th brings the boss if the session is AUTO, but another monster if it is WAIT.
void BattleLoop::GetNewEnemy(GameManager& game, int wait) {
    // Past the stage's kills a lost boss fight (WAIT) keeps the ordinary monsters coming.
    if (game.enemiesKilled < game.enemiesRequired || game.bossSession != BossSession::AUTO) {
        game.StartTask(ie_GetEnemy(game, wait, true, false));
        return;
    }
    if (ResourceManager* registry = ResourceManager::Instance())
        registry->SpawnExplodeParticle(GameManager::MONSTER_DEATH_POSITION);
    game.StartTask(ie_GetBoss(game, wait));
}

// Returns null, with currentEnemy left as it was, when there is no registry, object or Enemy
// component.
Enemy* BattleLoop::SpawnCurrent(GameManager& game, bool boss, Vec3 pos, const BigInteger& hp) {
    ResourceManager* registry = ResourceManager::Instance();
    GameObject* spawned = registry ? (boss ? registry->GetBoss() : registry->GetEnemy()) : nullptr;
    Enemy* enemy = spawned ? spawned->GetComponent<Enemy>() : nullptr;
    if (!enemy) return nullptr;
    spawned->transform.SetPosition(pos);
    game.currentEnemy = enemy;
    enemy->InitEnemy(hp);
    game.HealthForecast().AskAhead(game.level);
    return enemy;
}

void BattleLoop::SpawnFirstEnemy(GameManager& game) {
    if (game.currentEnemy) return;
    if (Enemy* enemy = SpawnCurrent(game, false, game.monsterPos, GameFormulas::GetEnemyHealth(game.level, false)))
        BattleScreens::ShowName(*enemy);
}

void BattleLoop::DestroyCurrentEnemy(GameManager& game) {
    if (Enemy* enemy = game.currentEnemy.Get()) Destroy(enemy->gameObject());
    // An empty slot is what waiting tasks take as leave to spawn, so it is emptied at once.
    game.currentEnemy.Reset();
}

void BattleLoop::ShowKillCount(const GameManager& game) {
    BattleScreens::ShowKillCount(game.enemiesKilled, game.enemiesRequired);
}

const WaitForSeconds& BattleLoop::WaitMilliseconds(int ms) {
    // Dividing as floats keeps the fraction: 200 becomes 0.2 seconds.
    return WaitCache::Seconds(static_cast<float>(ms) / 1000.0f);
}

Task BattleLoop::ie_GetEnemy(GameManager& game, int wait, bool defeated, bool updateBtn) {
    if (defeated) {
        SceneryAndMusic::PlaySound(SFX::MONSTER_DIE);
        if (ResourceManager* registry = ResourceManager::Instance())
            registry->SpawnExplodeParticle(GameManager::MONSTER_DEATH_POSITION);
    }
    DestroyCurrentEnemy(game);
    ShowKillCount(game);
    co_await WaitMilliseconds(wait);
    if (game.currentEnemy) co_return;  // another spawn came first
    BigInteger hp;
    co_await ie_WaitForHealth(game, game.level, false, hp);
    // The hit points may have taken several frames too, so the slot is checked a second time;
    // spawning into a filled one would lose track of the monster in it.
    if (game.currentEnemy) co_return;
    Enemy* enemy = SpawnCurrent(game, false, game.monsterPos, hp);
    if (!enemy) co_return;
    BattleScreens::ShowEnemy(*enemy);
    if (updateBtn) BattleScreens::ShowBossButton(game.bossSession);
}

Task BattleLoop::ie_GetBoss(GameManager& game, int wait) {
    if (game.onDungeon) {
        co_await DungeonRun::ie_GetDungeonBoss(game, wait);
        co_return;
    }
    // Only sets the time to show; the countdown waits for bossStart, which SpawnBoss sets.
    game.bossTime = 30;
    BattleScreens::ShowBossTime(game.bossTime);
    // After a kill the beaten monster still holds the slot, so this is the usual way in from
    // GetNewEnemy. The session changes before the wait, so that a second call during it finds the
    // fight taken.
    if (game.currentEnemy) {
        game.bossSession = BossSession::ON_FIGHT;
        SceneryAndMusic::PlayMusicUnlessShopping(BGM::BOSS);
        DestroyCurrentEnemy(game);
        ShowKillCount(game);
        co_await WaitMilliseconds(wait);
    } else if (game.bossSession == BossSession::ON_FIGHT) {
        co_return;  // a boss is already on its way
    } else {
        game.bossSession = BossSession::ON_FIGHT;
        SceneryAndMusic::PlayMusicUnlessShopping(BGM::BOSS);
        co_await WaitCache::FixedUpdate();
        DestroyCurrentEnemy(game);  // a monster that appeared meanwhile
        ShowKillCount(game);
        co_await WaitCache::FixedUpdate();
    }
    // A dungeon entered while this boss was on its way has ended the stage's fight.
    if (game.onDungeon || !ClearWayForBoss(game)) co_return;
    BigInteger hp;
    co_await ie_WaitForHealth(game, game.level, true, hp);
    // A spawn still pending, or a dungeon, may have come in while the hit points were worked out.
    if (game.onDungeon || !ClearWayForBoss(game)) co_return;
    SpawnBoss(game, hp);
}

bool BattleLoop::ClearWayForBoss(GameManager& game) {
    if (game.bossSession != BossSession::ON_FIGHT) return false;
    Enemy* enemy = game.currentEnemy.Get();
    if (!enemy) return true;
    if (enemy->isBoss) return false;
    // An ordinary monster from a spawn still pending when the fight began: left in place, it would
    // be fought as the boss, and its kill, no boss kill, would leave the fight waiting for ever.
    DestroyCurrentEnemy(game);
    ShowKillCount(game);
    return true;
}

void BattleLoop::SpawnBoss(GameManager& game, const BigInteger& hp) {
    SceneryAndMusic::PlaySound(SFX::MONSTER_BOSS_SPAWN);
    Enemy* boss = SpawnCurrent(game, true, game.bossPos, hp);
    if (!boss) return;
    BattleScreens::ShowEnemy(*boss);
    BattleScreens::ShowBossButton(game.bossSession);
    // Set last, so the timer cannot run before there is a boss to beat.
    game.bossStart = true;
}

Task BattleLoop::ie_DefeatBoss(GameManager& game, int wait) {
    if (!game.bossStart) co_return;  // a boss beaten after its timer ran out is no boss kill
    game.bossSession = BossSession::AUTO;
    // Stops the countdown, which could otherwise still reach 0 during the wait below and cancel a
    // fight already won.
    game.bossStart = false;
    SceneryAndMusic::PlaySound(SFX::MONSTER_BOSS_DIE);
    SceneryAndMusic::PlayMusicUnlessShopping(BGM::MAIN);
    if (game.onDungeon) DungeonRun::Win(game, wait);
    else AdvanceStage(game, wait);
    co_await WaitMilliseconds(wait);
    BattleScreens::SwitchStage(game.level);
    BattleScreens::ShowBossButton(game.bossSession);
}

void BattleLoop::AdvanceStage(GameManager& game, int wait) {
    // Raised first, since the copy in playerData and the scenery test below use the new level.
    ++game.level;
    if (game.playerData) game.playerData->currentLevel = game.level;
    game.enemiesKilled = 0;
    if (game.level % GameManager::SCENERY_STEP == 0) SceneryAndMusic::ChangeScenery(game.level, false);
    if (QuestManager* quests = QuestManager::Instance()) quests->CheckQuest();
    game.GetEnemy(wait, true, false);
    BattleScreens::RefreshPrestigeButton();
}

}  // namespace ulvo
