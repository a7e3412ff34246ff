// A dungeon run over the GameManager's fields: its kill target, its boss with a longer timer and
// doubled hit points, and the way back to the stage, won or lost.
#pragma once

#include <cstdint>

#include "platform/task/task.h"

namespace ulvo {

class GameManager;

class DungeonRun {
public:
    // Turns the fight into a dungeon run of killsRequired monsters and a boss; a stage boss fight
    // under way ends, and the stage's boss can be called again after the dungeon.
    static void Start(GameManager& game, int32_t killsRequired);
    // The dungeon's boss, after waitMiliseconds: 2 x the hit points of a boss of the dungeon's
    // level + half its kill target, DUNGEON_BOSS_TIME seconds on the timer.
    static Task ie_GetDungeonBoss(GameManager& game, int waitMiliseconds);
    // The dungeon's boss is beaten: the stage returns, the dungeon pays its rewards.
    static void Win(GameManager& game, int waitMiliseconds);
    // A dungeon boss out of time: no reward; the stage scenery and the stage's monsters return.
    static void Leave(GameManager& game);

private:
    // The dungeon ends, won or lost: kills back to 0 of 6, the stage's scenery again.
    static void End(GameManager& game);
};

}  // namespace ulvo
