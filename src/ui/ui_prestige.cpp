/*
 * Shows the current level with the relic count computed from it, and restarts the run on
 * confirmation. Each showing rewrites both labels, while the buttons are bound on the first
 * showing only. Confirming closes the panel first and hands the reset to the particle effect as a
 * callback, so progress changes only when that callback runs.
 */
#include "ui/ui_prestige.h"

#include "battle/game_manager.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"
#include "progression/resource_manager.h"
#include "ui/button_courser.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UIPrestige)

void UIPrestige::DescribeFields(FieldList<UIPrestige>& f) {
    f("relicText", &UIPrestige::relicText);
    f("stageText", &UIPrestige::stageText);
    f("prestigeBtn", &UIPrestige::prestigeBtn);
    f("cancelBtn", &UIPrestige::cancelBtn);
}

void UIPrestige::OnEnable() {
    // OnEnable runs at every showing; the flag keeps the buttons from being bound again.
    if (!bound_) {
        bound_ = true;
        ButtonCourser::AddMethod(prestigeBtn.Get(), this, &UIPrestige::Prestige);
        ButtonCourser::AddMethod(cancelBtn.Get(), this, &UIPrestige::Cancel);
    }
    GameManager* game = GameManager::Instance();
    const int32_t stage = game ? game->level : 1;
    if (Text* label = stageText.Get()) label->text = "Max Stage:\n" + std::to_string(stage);
    if (Text* label = relicText.Get())
        label->text = "Relic:\n" + GameFormulas::GetPrestigePoints(BigInteger(stage)).ToString();
}

void UIPrestige::Cancel() { gameObject()->SetActive(false); }

void UIPrestige::Prestige() {
    // A hidden panel has been used already: a second click does not start a second reset.
    if (!isActiveAndEnabled()) return;
    gameObject()->SetActive(false);
    if (ResourceManager* registry = ResourceManager::Instance())
        registry->SpawnAscendParticle([] {
            if (GameManager* game = GameManager::Instance()) game->ResetProgress();
        });
}

}  // namespace ulvo
