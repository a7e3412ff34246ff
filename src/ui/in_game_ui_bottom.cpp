/*
 * Starts up the menu's pages, shows the current quest and switches the menu between its normal and
 * full-screen size. The size lives in the animator's boolean, while UIManager::onShop records
 * whether full screen means the shop view. ToggleExpander reads both and picks either
 * ForceExpander, which keeps music and onShop in step with the size, or ActivateExpander, which
 * touches the size alone.
 */
#include "ui/in_game_ui_bottom.h"

#include "battle/game_manager.h"
#include "battle/skill_page.h"
#include "battle/ulvo_page.h"
#include "model/quest_stage.h"
#include "platform/core/game_object.h"
#include "progression/quest_manager.h"
#include "ui/artifact_page.h"
#include "ui/audio/audio_manager.h"
#include "ui/currency_game_menu.h"
#include "ui/dungeon_page.h"
#include "ui/hero_page.h"
#include "ui/main_modal_window.h"
#include "ui/prestige_modal.h"
#include "ui/shop_page.h"
#include "ui/tab_button.h"
#include "ui/tab_group.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(InGameUI_Bottom)

void InGameUI_Bottom::DescribeFields(FieldList<InGameUI_Bottom>& f) {
    f("ulvoPage", &InGameUI_Bottom::ulvoPage);
    f("skillPage", &InGameUI_Bottom::skillPage);
    f("heroPage", &InGameUI_Bottom::heroPage);
    f("artifactPage", &InGameUI_Bottom::artifactPage);
    f("dungeonPage", &InGameUI_Bottom::dungeonPage);
    f("shopPage", &InGameUI_Bottom::shopPage);
    f("menuAnim", &InGameUI_Bottom::menuAnim);
    f("currencySide", &InGameUI_Bottom::currencySide);
    f("questText", &InGameUI_Bottom::questText);
    f("mainModalWindow", &InGameUI_Bottom::mainModalWindow);
    f("prestigeBox", &InGameUI_Bottom::prestigeBox);
    f("gachaAnimation", &InGameUI_Bottom::gachaAnimation);
    f("legendarySummon", &InGameUI_Bottom::legendarySummon);
    f("startTab", &InGameUI_Bottom::startTab);
}

namespace {

constexpr std::string_view kFullScreen = "FullScreen";

}  // namespace

// Each stage is awaited before the next begins and an unset page is passed over, so the start tab
// is selected only after the stages above it have finished.
Task InGameUI_Bottom::Init() {
    if (UlvoPage* page = ulvoPage.Get()) co_await page->Init();
    if (SkillPage* skills = skillPage.Get()) co_await skills->Init();
    if (ArtifactPage* artifacts = artifactPage.Get()) co_await artifacts->Init(0);
    if (MainModalWindow* modal = mainModalWindow.Get()) {
        co_await modal->Init();
        modal->gameObject()->SetActive(false);
    }
    if (TabButton* tab = startTab.Get())
        if (TabGroup* group = tab->tabGroup.Get()) group->OnTabSelected(tab);
}

void InGameUI_Bottom::ChangeQuestText(const QuestStage* quest) {
    Text* label = questText.Get();
    if (label) label->gameObject()->SetActive(quest != nullptr);
    QuestManager* quests = QuestManager::Instance();
    // Without a quest the level goes to the unreachable value, while activeQuestId keeps the id of
    // the last quest.
    if (!quest) {
        if (quests) quests->requiredQuestLevel = NO_QUEST_LEVEL;
        return;
    }
    if (label) label->text = quest->questDetail;
    if (quests) {
        quests->activeQuestId = quest->id;
        quests->requiredQuestLevel = quest->requiredLevel;
    }
}

bool InGameUI_Bottom::IsFullScreen() const {
    Animator* anim = menuAnim.Get();
    return anim && anim->HasParameter(kFullScreen) && anim->GetBool(kFullScreen);
}

void InGameUI_Bottom::ActivateExpander() {
    Animator* anim = menuAnim.Get();
    if (!anim) return;
    anim->SetBool(kFullScreen, !anim->GetBool(kFullScreen));
}

void InGameUI_Bottom::ToggleExpander() {
    UIManager* ui = UIManager::Instance();
    ShopPage* shop = shopPage.Get();
    // The shop view is left first, whichever page is active. A menu already full screen with the
    // shop page active but onShop false falls through to the plain flip, so it shrinks without a
    // change of music.
    if (ui && ui->onShop) ForceExpander(false);
    else if (!IsFullScreen() && shop && shop->gameObject()->activeSelf()) ForceExpander(true);
    else ActivateExpander();
}

void InGameUI_Bottom::ForceExpander(bool act) {
    if (Animator* anim = menuAnim.Get()) anim->SetBool(kFullScreen, act);
    UIManager* ui = UIManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (act) {
        if (audio) audio->PlayBGM(BGM::SHOP);
        if (ui) ui->onShop = true;
        return;
    }
    // Turning full screen off outside the shop view ends here, so the music already playing is not
    // started again. onShop is read by this test, which is why it is cleared only at the end.
    if (!ui || !ui->onShop) return;
    GameManager* game = GameManager::Instance();
    if (audio) {
        // The dungeon is tested before the boss, so a boss fight under way while onDungeon is set
        // gets the dungeon music. With no GameManager the main music plays.
        if (game && game->onDungeon) audio->PlayBGM(BGM::DUNGEON);
        else if (game && game->bossSession == BossSession::ON_FIGHT) audio->PlayBGM(BGM::BOSS);
        else audio->PlayBGM(BGM::MAIN);
    }
    ui->onShop = false;
}

}  // namespace ulvo
