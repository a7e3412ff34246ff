// One numbered bubble of the stage indicator: the area picture, the stage number, a question mark.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ulvo {

class StageIndicator_Bubble : public Component {
    ULVO_COMPONENT(StageIndicator_Bubble)
public:
    Handle<Image> stageImage;
    Handle<GameObject> questionMark;  // optional
    Handle<Text> stageText;

    static void DescribeFields(FieldList<StageIndicator_Bubble>& fields);

    void ChangeImage(const std::string& sprite);
    void ChangeStageText(int32_t level);
    // Shows or hides the question mark; a bubble without one ignores it.
    void EnableQuestionMark(bool show);
    // The rectangle of the stage number (scaled during the slide), or nullptr.
    RectTransform* GetTextRect() const;
};

}  // namespace ulvo
