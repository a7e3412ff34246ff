/*
 * Switches on one plate out of two lists and hides the whole overlay again, either when a timer
 * runs out or once a modal is up. Both show calls clear both lists before choosing, so at most one
 * listed plate is on afterwards. They leave the overlay's own object alone; activating that object
 * is what starts the timer.
 */
#include "ui/stage_transition_overlay.h"

#include "platform/core/game_object.h"
#include "ui/battle_cover.h"
#include "ui/helpers.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(StageTransitionOverlay)

void StageTransitionOverlay::DescribeFields(FieldList<StageTransitionOverlay>& f) {
    f("stagePlates", &StageTransitionOverlay::stagePlates);
    f("dungeonPlates", &StageTransitionOverlay::dungeonPlates);
}

void StageTransitionOverlay::ShowTransition(int stageId) {
    DisableAllPlate();
    ShowPlate(stagePlates, stageId);
}

void StageTransitionOverlay::ShowDungeonTransition(int dungeonId) {
    DisableAllPlate();
    ShowPlate(dungeonPlates, dungeonId);
}

void StageTransitionOverlay::DisableAllPlate() {
    for (const auto* plates : {&stagePlates, &dungeonPlates})
        for (const Handle<GameObject>& plate : *plates)
            if (GameObject* p = plate.Get()) p->SetActive(false);
}

void StageTransitionOverlay::ShowPlate(const std::vector<Handle<GameObject>>& plates, int oneBasedId) {
    // Ids count from 1, so id 1 is plates[0]; with four plates, 0 and 5 return here and every
    // plate stays off.
    if (oneBasedId < 1 || oneBasedId > static_cast<int>(plates.size())) return;
    if (GameObject* plate = plates[static_cast<size_t>(oneBasedId - 1)].Get()) plate->SetActive(true);
}

void StageTransitionOverlay::OnEnable() { StartTask(HideAfterShowing()); }

void StageTransitionOverlay::LateUpdate() {
    if (BattleCover::ModalShown()) gameObject()->SetActive(false);
}

Task StageTransitionOverlay::HideAfterShowing() {
    co_await Helpers::WaitForSeconds(SHOW_SECONDS);
    gameObject()->SetActive(false);
}

}  // namespace ulvo
