/*
 * Turns a click on an amount choice into the shared purchase mode. OnClick writes the two mode
 * values, updates the markers and then broadcasts; this order matters, because price rows read the
 * mode while handling the broadcast.
 */
#include "battle/multi_buy_button.h"

#include "battle/ulvo_page.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "ui/button_courser.h"
#include "ui/currency_game_menu.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(MultiBuy_Button)

void MultiBuy_Button::DescribeFields(FieldList<MultiBuy_Button>& f) {
    f("selected", &MultiBuy_Button::selected);
    f("multiBuyType", &MultiBuy_Button::multiBuyType);
}

void MultiBuy_Button::Start() {
    Handle<MultiBuy_Button> self = this;
    if (Button* button = gameObject()->GetComponent<Button>())
        ButtonCourser::AddFunction(button, [self] {
            if (MultiBuy_Button* b = self.Get()) b->OnClick();
        });
}

void MultiBuy_Button::SetSelected(bool on) {
    if (GameObject* marker = selected.Get()) marker->SetActive(on);
}

void MultiBuy_Button::OnClick() {
    GameFormulas::buyMultiplier = LevelsOf(multiBuyType);
    // ONE and MAX both give a multiplier of 1, so this flag is what tells them apart.
    GameFormulas::onMaxBuy = multiBuyType == MultiBuy::MAX;
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    if (Currency_GameMenu* currency = menu ? menu->currencySide.Get() : nullptr) currency->RefreshMultiBuy();
    // Comes after the menu's refresh, and marks this choice even when no menu was found.
    SetSelected(true);
    if (!ui) return;
    // Exactly one of the two reaches its subscribers: the one of the mode now in force.
    ui->OnMultiplierUpdate();
    ui->OnMaxBuy(UlvoPage::CurrentMoney());
}

}  // namespace ulvo
