// The fight's rules over the GameManager's fields: the boss timer, the damage queue, the bounty,
// and the staged spawning of monsters and bosses. Its tasks are hosted by the GameManager. The
// manager is copied whole from its template, so the loop keeps no pointer to it: every call is
// given the game it works on.
#pragma once

#include "battle/enemy.h"
#include "numbers/big_integer.h"
#include "platform/core/object.h"
#include "platform/core/vector_math.h"
#include "platform/task/task.h"

namespace ulvo {

class GameManager;

class BattleLoop {
public:
    // Counts the running boss timer down by dt seconds; at 0 the fight is lost (CancelBoss).
    void CountDownBoss(GameManager& game, float dt);
    // Applies the amount at the front of the damage queue, when there is one.
    void ApplyQueuedDamage(GameManager& game);
    // Takes amount off the fighting monster; a kill pays the bounty and brings the next monster,
    // or beats the boss. With no monster to hit, the whole queue is dropped.
    void DamageEnemy(GameManager& game, const BigInteger& amount);
    // The current monster while it can still be hit: alive, and not a boss shrinking away after
    // its fight was lost. None otherwise.
    Enemy* FightingEnemy(const GameManager& game) const;
    // The boss fight is lost or abandoned: on a stage the boss shrinks away and an ordinary
    // monster replaces it; in a dungeon the run ends unrewarded.
    void CancelBoss(GameManager& game);

    // A coin cluster worth the current monster's gold at its position.
    static void GetBounty(GameManager& game);
    // A coin cluster worth an ordinary monster of the current level (advert gold), once its hit
    // points are known.
    static void GetScaledMoney(GameManager& game);
    // The next monster, or the boss once the stage's kills are complete and the boss comes by itself.
    static void GetNewEnemy(GameManager& game, int waitMiliseconds);
    // The first monster of the run, when none is current yet (start-up).
    static void SpawnFirstEnemy(GameManager& game);
    // The beaten monster (when defeated) goes with its sound and burst; after waitMiliseconds an
    // ordinary monster comes unless one came meanwhile, and updateBtn redraws the boss button.
    static Task ie_GetEnemy(GameManager& game, int waitMiliseconds, bool defeated, bool updateBtn);
    // The boss fight starts: the monster on screen goes, and after waitMiliseconds the boss comes
    // (the dungeon's in a dungeon). Does nothing while a boss is already on its way.
    static Task ie_GetBoss(GameManager& game, int waitMiliseconds);
    // A boss beaten while its timer runs: the next level, or the dungeon's rewards; then, after
    // waitMiliseconds, the stage indicator and the boss button follow.
    static Task ie_DefeatBoss(GameManager& game, int waitMiliseconds);

    // Just before a boss spawns: true when the fight still waits for it. An ordinary monster that
    // a spawn still pending put on screen meanwhile is removed; a boss already there, or a fight
    // that ended meanwhile, answers false.
    static bool ClearWayForBoss(GameManager& game);
    // A boss from the registry becomes current at the boss position with hp hit points, the
    // HUD shows it and its timer starts.
    static void SpawnBoss(GameManager& game, const BigInteger& hp);
    // The monster or boss on screen goes; none is current afterwards.
    static void DestroyCurrentEnemy(GameManager& game);
    // The HUD shows the stage's kills of those required.
    static void ShowKillCount(const GameManager& game);
    // The shared wait of the battle's tasks, which count in milliseconds.
    static const WaitForSeconds& WaitMilliseconds(int ms);
    // Waits until the hit points of (level, isBoss) are known (at once unless they are huge and
    // still being worked out, HealthForecast) and stores them in hp; level is read afresh each
    // frame, as a stage can change meanwhile. The caller checks again what may have changed.
    static Task ie_WaitForHealth(GameManager& game, const int32_t& level, bool isBoss, BigInteger& hp);

private:
    static Task ie_GetScaledMoney(GameManager& game);
    // Makes a fresh monster or boss from the registry current at pos with hp hit points, and asks
    // ahead for the hit points that may come next.
    static Enemy* SpawnCurrent(GameManager& game, bool boss, Vec3 pos, const BigInteger& hp);
    // A stage boss beaten: the next level, its scenery every SCENERY_STEP levels, the quests.
    static void AdvanceStage(GameManager& game, int waitMiliseconds);

    Handle<Enemy> leavingBoss_;  // the boss shrinking away after a lost fight, until it is replaced
};

}  // namespace ulvo
