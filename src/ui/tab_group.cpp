#include "ui/tab_group.h"

#include "battle/ulvo_page.h"
#include "platform/core/game_object.h"
#include "ui/audio/audio_manager.h"
#include "ui/tab_button.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(TabGroup)

void TabGroup::DescribeFields(FieldList<TabGroup>& f) {
    f("tabIdle", &TabGroup::tabIdle);
    f("tabActive", &TabGroup::tabActive);
    f("objectsToSwap", &TabGroup::objectsToSwap);
}

void TabGroup::Subscribe(TabButton* button) {
    if (!tabButtons) tabButtons.emplace();
    tabButtons->push_back(button);
}

void TabGroup::OnTabSelected(TabButton* button) {
    if (TabButton* previous = selectedTab.Get()) previous->Deselect();
    selectedTab = button;
    if (button) button->Select();
    ResetTabs();
    const int index = button ? button->gameObject()->GetSiblingIndex() : -1;
    for (size_t i = 0; i < objectsToSwap.size(); ++i)
        if (GameObject* page = objectsToSwap[i].Get()) page->SetActive(static_cast<int>(i) == index);
    UIManager::RefreshPricesForGold(UlvoPage::CurrentMoney());
    // A page opening sounds so, once the game is running (start-up selects the first tab too).
    if (UIManager* ui = UIManager::Instance(); ui && ui->OnInit())
        if (AudioManager* audio = AudioManager::Instance(); audio && audio->alreadyInit)
            audio->PlaySFX(SFX::OPEN_PANEL);
}

void TabGroup::ResetTabs() {
    // The tabs' looks are set by their own event lists on selection, so a hover that ends
    // leaves them as they are.
}

}  // namespace ulvo
