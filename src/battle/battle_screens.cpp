/*
 * Passes the battle's values and requests on to the HUD, the stage indicator and the main hero's
 * page. Each call looks its screen up afresh through UIManager and stops quietly at the first
 * missing link, so nothing is stored here and a call may come before the screens exist.
 */
#include "battle/battle_screens.h"

#include "battle/enemy.h"
#include "battle/ulvo_page.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

StageIndicator* Indicator() {
    InGameUI_Top* hud = UIManager::Hud();
    return hud ? hud->stageIndicator.Get() : nullptr;
}

// Goes from the UI manager to the bottom menu to the page; a null at either step gives null.
UlvoPage* MainHeroPage() {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    return menu ? menu->ulvoPage.Get() : nullptr;
}

}  // namespace

void BattleScreens::ShowHealth(const Enemy& enemy) {
    if (InGameUI_Top* hud = UIManager::Hud()) hud->UpdateEnemyHealth(enemy.health, enemy.maxHealth);
}

void BattleScreens::ShowName(const Enemy& enemy) {
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeMonsterName(enemy.enemyName);
}

void BattleScreens::ShowEnemy(const Enemy& enemy) {
    ShowHealth(enemy);
    ShowName(enemy);
}

void BattleScreens::ShowKillCount(int32_t killed, int32_t required) {
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeEnemyLeftText(killed, required);
}

void BattleScreens::ShowBossTime(float seconds) {
    if (InGameUI_Top* hud = UIManager::Hud()) hud->UpdateBossTime(seconds);
}

void BattleScreens::ShowBossButton(BossSession session) {
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeBossButton(session);
}

void BattleScreens::SwitchStage(int32_t level) {
    if (StageIndicator* indicator = Indicator()) indicator->SwitchStage(level);
}

void BattleScreens::RestartStageStrip(int32_t level) {
    // Init is a task, so the indicator itself hosts it.
    if (StageIndicator* indicator = Indicator()) indicator->StartTask(indicator->Init(level));
}

void BattleScreens::RefreshPrestigeButton() {
    if (UlvoPage* page = MainHeroPage()) page->IsPrestigeAvailable();
}

void BattleScreens::ResetMainHeroPage() {
    if (UlvoPage* page = MainHeroPage()) page->ResetUlvo();
}

bool BattleScreens::ShopOpen() {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager the answer is false, as if no shop were open.
    return ui && ui->onShop;
}

bool BattleScreens::StartUpFinished() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->OnInit();
}

}  // namespace ulvo
