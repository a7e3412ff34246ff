/*
 * Shows what a prestige at the current stage would yield and carries it out on confirm. Each time
 * the modal is enabled, Init refills the texts from GameManager. ConfirmPrestige then records the
 * stage, credits it through the ledger, resets the run and closes the window, in that order. Both
 * halves share the profile's highestLevel: the texts show it as the "Before" stage, and the
 * confirm overwrites it with the stage just reached.
 */
#include "ui/prestige_modal.h"

#include "battle/game_manager.h"
#include "battle/ulvo_page.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "platform/core/game_object.h"
#include "progression/resource_manager.h"
#include "ui/button_courser.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/main_modal_window.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Prestige_Modal)

void Prestige_Modal::DescribeFields(FieldList<Prestige_Modal>& f) {
    f("rewardText", &Prestige_Modal::rewardText);
    f("beforeStageText", &Prestige_Modal::beforeStageText);
    f("afterStageText", &Prestige_Modal::afterStageText);
    f("confirmBtn", &Prestige_Modal::confirmBtn);
    f("closeBtn", &Prestige_Modal::closeBtn);
}

namespace {

void SetText(const Handle<Text>& label, std::string value) {
    if (Text* t = label.Get()) t->text = std::move(value);
}

// Without a game manager the stage counts as 1, so the texts can still be filled.
int32_t CurrentStage() {
    GameManager* game = GameManager::Instance();
    return game ? game->level : 1;
}

int32_t HighestLevel() {
    GameManager* game = GameManager::Instance();
    return game && game->playerData ? game->playerData->highestLevel : 0;
}

}  // namespace

void Prestige_Modal::OnEnable() {
    // OnEnable runs at every showing, while the handlers are to be registered once; bound_
    // remembers that this is done.
    if (!bound_) {
        bound_ = true;
        ButtonCourser::AddMethod(confirmBtn.Get(), this, &Prestige_Modal::ConfirmPrestige);
        ButtonCourser::AddMethod(closeBtn.Get(), this, &Prestige_Modal::CloseWindow);
    }
    // Refilled at every showing, because the stage may have moved on since the last one.
    Init();
}

void Prestige_Modal::Init() {
    const int32_t current = CurrentStage();
    ChangeStageText(HighestLevel(), current);
    ChangeRewardText(GameFormulas::CalculatePrestigePoint(current));
}

void Prestige_Modal::ChangeRewardText(const BigInteger& points) {
    SetText(rewardText, "<color=yellow>" + BigIntPostfix::ShortForm(points) + "</color>\n" + "Prestige Points");
}

void Prestige_Modal::ChangeBeforeStage(int32_t level) {
    SetText(beforeStageText, "Before\nStage " + std::to_string(level));
}

// Writes the same label as ChangeStageText but without the difference, so whichever runs last
// decides the text.
void Prestige_Modal::ChangeNowStage(int32_t level) { SetText(afterStageText, "After\nStage " + std::to_string(level)); }

void Prestige_Modal::ChangeNowStage() { ChangeNowStage(CurrentStage()); }

std::string Prestige_Modal::StageDifference(int32_t before, int32_t current) {
    // Widened: stages near the 32-bit limits must not overflow the difference.
    const int64_t difference = static_cast<int64_t>(current) - before;
    if (difference == 0) return "(+0)";
    // The minus sign is part of the literal, so the value is negated first: before 120 and current
    // 100 give -20, shown as "(-20)".
    if (difference < 0) return "<color=red>(-" + std::to_string(-difference) + ")</color>";
    return "<color=green>(+" + std::to_string(difference) + ")</color>";
}

// With before 100 and current 120 the labels read "Stage 100" and "Stage 120(+20)", the bracket in
// green.
void Prestige_Modal::ChangeStageText(int32_t before, int32_t current) {
    ChangeBeforeStage(before);
    SetText(afterStageText, "After\nStage " + std::to_string(current) + StageDifference(before, current));
}

void Prestige_Modal::ConfirmPrestige() {
    GameManager* game = GameManager::Instance();
    // Every check comes before the first change, so a refused confirm leaves the profile, the
    // ledger and the window as they were.
    if (!game || !game->playerData || game->onDungeon) return;
    if (!isActiveAndEnabled() || game->level < UlvoPage::PRESTIGE_LEVEL) return;
    // Read once before the reset, so that the profile and the ledger receive the same stage.
    const int32_t stage = game->level;
    if (ResourceManager* registry = ResourceManager::Instance()) registry->ShowPrestigeParticle();
    // Replaces the old value even when it was higher: a prestige at 120 after one at 150 stores
    // 120.
    game->playerData->highestLevel = stage;
    // Credited before the reset, which writes the save (or sends the reset run after it).
    Ledger::Prestige(stage);
    game->ResetProgress();
    CloseWindow();
}

void Prestige_Modal::CloseWindow() {
    gameObject()->SetActive(false);
    UIManager* ui = UIManager::Instance();
    // When a link on the way to the main window is missing, only the modal itself is hidden.
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    if (MainModalWindow* window = menu ? menu->mainModalWindow.Get() : nullptr) window->gameObject()->SetActive(false);
}

}  // namespace ulvo
