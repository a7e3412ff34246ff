/*
 * Hides the panel by a timer started on each activation, not by an event from the animation.
 */
#include "ui/stage_transition.h"

#include "platform/core/game_object.h"
#include "ui/helpers.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(StageTransition)

void StageTransition::DescribeFields(FieldList<StageTransition>& f) {
    f("stageNameText", &StageTransition::stageNameText);
    f("animClip", &StageTransition::animClip);
}

void StageTransition::ChangeStageText(const std::string& text) {
    if (Text* label = stageNameText.Get()) label->text = text;
}

void StageTransition::OnEnable() { StartTask(HideAfterClip()); }

Task StageTransition::HideAfterClip() {
    // Without a clip the wait is zero seconds.
    co_await Helpers::WaitForSeconds(animClip ? animClip->length : 0.0f);
    // The panel or a parent may have been hidden during the wait; then its own flag is left alone.
    if (gameObject()->activeInHierarchy()) gameObject()->SetActive(false);
}

}  // namespace ulvo
