// What the battle shows on the screens and asks of them, reached through the UI manager here
// alone, so that the battle's rules need none of the UI's headers. Each call does nothing while
// the screen it needs is not there (before start-up laid it out, or in a scene without it).
#pragma once

#include <cstdint>

#include "battle/boss_session.h"
#include "numbers/big_integer.h"

namespace ulvo {

class Enemy;

class BattleScreens {
public:
    // The HUD's monster panel shows enemy's hit points.
    static void ShowHealth(const Enemy& enemy);
    // The HUD's monster panel shows enemy's name.
    static void ShowName(const Enemy& enemy);
    // The HUD's monster panel shows enemy's hit points, then its name.
    static void ShowEnemy(const Enemy& enemy);
    // The HUD's kill count: killed of required.
    static void ShowKillCount(int32_t killed, int32_t required);
    // The HUD's boss timer, in seconds left.
    static void ShowBossTime(float seconds);
    // The HUD's boss button, drawn for the state of the boss fight.
    static void ShowBossButton(BossSession session);
    // The stage indicator plays its switch to level.
    static void SwitchStage(int32_t level);
    // The stage indicator starts over at level, with no journey.
    static void RestartStageStrip(int32_t level);
    // The main hero's page greys or lights its prestige button for the current stage.
    static void RefreshPrestigeButton();
    // The main hero's page starts over with a fresh hero (prestige).
    static void ResetMainHeroPage();
    // True while the shop page is open; it keeps its own music.
    static bool ShopOpen();
    // True once the UI manager's start-up has finished (the rosters of the save are restored).
    static bool StartUpFinished();
};

}  // namespace ulvo
