/*
 * Passes a changed balance to the widgets that show it, each looked up on every call and skipped
 * when absent. The menu bar is handed no figure, so the profile must be up to date before
 * ShowDiamonds runs.
 */
#include "ui/balance_display.h"

#include "ui/currency_game_menu.h"
#include "ui/currency_side_in_game_top.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {

void BalanceDisplay::ShowGold(const BigInteger& gold) {
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeMoneyText(gold);
}

void BalanceDisplay::ShowDiamonds(const BigInteger& diamonds) {
    if (InGameUI_Top* hud = UIManager::Hud())
        if (CurrencySide_InGameTop* side = hud->currencySide.Get()) side->ChangeDiamondText(diamonds);
    if (Currency_GameMenu* menu = UIManager::MenuCurrency()) menu->ChangeDiamondText();
}

}  // namespace ulvo
