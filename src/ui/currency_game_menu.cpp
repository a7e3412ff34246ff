/*
 * Writes currency figures into the menu's labels and keeps the buy-amount markers in line with the
 * chosen multiplier. Labels, buttons and nodes are held through handles, and each use checks its
 * target and skips a missing one. Prestige points and keys are passed in by the caller, while the
 * diamond count is read from the player data here. Nothing in the class calls Init, so its owner
 * must.
 */
#include "ui/currency_game_menu.h"

#include "battle/diamond.h"
#include "battle/game_manager.h"
#include "battle/multi_buy_button.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Currency_GameMenu)

void Currency_GameMenu::DescribeFields(FieldList<Currency_GameMenu>& f) {
    f("prestigeText", &Currency_GameMenu::prestigeText);
    f("keyText", &Currency_GameMenu::keyText);
    f("diamondText", &Currency_GameMenu::diamondText);
    f("multiBuyButtons", &Currency_GameMenu::multiBuyButtons);
    f("prestigeCurrency", &Currency_GameMenu::prestigeCurrency);
    f("keyCurrency", &Currency_GameMenu::keyCurrency);
    f("diamondCurrency", &Currency_GameMenu::diamondCurrency);
}

namespace {

void Show(const Handle<GameObject>& node, bool show) {
    if (GameObject* go = node.Get()) go->SetActive(show);
}

}  // namespace

void Currency_GameMenu::Init() {
    // Clearing first leaves at most one button marked, whichever was marked before.
    RefreshMultiBuy();
    // Buttons carry a MultiBuy choice and the formulas a multiplier, so the multiplier is
    // converted before the search. If no button has that choice, none is marked.
    if (MultiBuy_Button* button = GetMultiBuyButton(MultiBuyFor(GameFormulas::buyMultiplier)))
        button->SetSelected(true);
    ChangeDiamondText();
}

void Currency_GameMenu::RefreshMultiBuy() {
    for (const Handle<MultiBuy_Button>& handle : multiBuyButtons)
        if (MultiBuy_Button* button = handle.Get()) button->SetSelected(false);
}

MultiBuy_Button* Currency_GameMenu::GetMultiBuyButton(MultiBuy type) const {
    for (const Handle<MultiBuy_Button>& handle : multiBuyButtons)
        if (MultiBuy_Button* button = handle.Get(); button && button->multiBuyType == type) return button;
    return nullptr;
}

void Currency_GameMenu::ChangePrestigePointText(const BigInteger& points) {
    if (Text* label = prestigeText.Get()) label->text = BigIntPostfix::ShortForm(points);
}

// Keys are written in full digits, unlike prestige points, which use the short form.
void Currency_GameMenu::ChangeKeyText(int32_t keys) {
    if (Text* label = keyText.Get()) label->text = std::to_string(keys);
}

void Currency_GameMenu::ChangeDiamondText() {
    GameManager* game = GameManager::Instance();
    // Without a game manager or loaded player data the label reads 0.
    const int32_t diamonds = game && game->playerData ? Diamond::Count(game->playerData->diamond) : 0;
    if (Text* label = diamondText.Get()) label->text = std::to_string(diamonds);
}

void Currency_GameMenu::ShowPrestigeCurrency(bool show) { Show(prestigeCurrency, show); }
void Currency_GameMenu::ShowKeyCurrency(bool show) { Show(keyCurrency, show); }
void Currency_GameMenu::ShowDiamondCurrency(bool show) { Show(diamondCurrency, show); }

}  // namespace ulvo
