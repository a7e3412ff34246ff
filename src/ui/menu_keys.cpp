#include "ui/menu_keys.h"

#include "battle/skill_page.h"
#include "battle/ulvo_page.h"
#include "platform/input/input.h"
#include "ui/battle_cover.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/main_modal_window.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(MenuKeys)

void MenuKeys::PressSkill(InGameUI_Bottom& menu, int index) {
    SkillPage* page = menu.skillPage.Get();
    Skill_Button* skill = page && index >= 0 && static_cast<size_t>(index) < page->skillButtons.size()
                              ? page->skillButtons[static_cast<size_t>(index)].Get()
                              : nullptr;
    Button* button = skill ? skill->skillBtn.Get() : nullptr;
    if (button && button->isActiveAndEnabled() && button->IsInteractable()) button->onClick.Invoke();
}

bool MenuKeys::Close(InGameUI_Bottom& menu) {
    if (MainModalWindow* modal = menu.mainModalWindow.Get(); modal && modal->CloseTopmost()) return true;
    if (!menu.IsFullScreen()) return false;
    menu.ToggleExpander();  // folds back; the shop view ends with its music
    return true;
}

void MenuKeys::Update() {
    InGameUI_Bottom* menu = gameObject()->GetComponent<InGameUI_Bottom>();
    if (!menu) return;
    // Keys are ignored until the start-up has finished, like taps.
    if (UIManager* ui = UIManager::Instance(); ui && !ui->OnInit()) return;
    // Behind the advert nothing answers (the card takes Escape itself); the capsule waits for its
    // taps, Escape included.
    if (BattleCover::AdvertShown() || BattleCover::CapsuleShown()) return;
    if (Input::GetKeyDown(Key::Escape)) Close(*menu);
    constexpr Key kSkillKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
    for (int i = 0; i < 5; ++i)
        if (Input::GetKeyDown(kSkillKeys[i])) PressSkill(*menu, i);
    if (Input::GetKeyDown(Key::P))
        if (UlvoPage* page = menu->ulvoPage.Get()) page->OnPrestige();
}

}  // namespace ulvo
