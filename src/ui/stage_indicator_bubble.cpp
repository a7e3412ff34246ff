/*
 * Passes values on to the bubble's widgets and skips any that is missing. It holds no stage number
 * or area of its own; StageIndicator decides what each bubble shows.
 */
#include "ui/stage_indicator_bubble.h"

#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(StageIndicator_Bubble)

void StageIndicator_Bubble::DescribeFields(FieldList<StageIndicator_Bubble>& f) {
    f("stageImage", &StageIndicator_Bubble::stageImage);
    f("questionMark", &StageIndicator_Bubble::questionMark);
    f("stageText", &StageIndicator_Bubble::stageText);
}

void StageIndicator_Bubble::ChangeImage(const std::string& sprite) {
    if (Image* image = stageImage.Get()) image->sprite = sprite;
}

void StageIndicator_Bubble::ChangeStageText(int32_t level) {
    if (Text* label = stageText.Get()) label->text = std::to_string(level);
}

void StageIndicator_Bubble::EnableQuestionMark(bool show) {
    if (GameObject* mark = questionMark.Get()) mark->SetActive(show);
}

// Looks the rectangle up on each call, from the text's object and not the bubble's, so scaling it
// leaves the picture alone.
RectTransform* StageIndicator_Bubble::GetTextRect() const {
    Text* label = stageText.Get();
    return label ? label->gameObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace ulvo
