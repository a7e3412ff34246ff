// A panel that hides itself once its animation has played.
#pragma once

#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/text.h"

namespace ulvo {

class StageTransition : public Component {
    ULVO_COMPONENT(StageTransition)
public:
    Handle<Text> stageNameText;
    AnimationClipRef animClip;  // the clip the panel plays; only its length is read

    static void DescribeFields(FieldList<StageTransition>& fields);

    void ChangeStageText(const std::string& text);

protected:
    // Each activation waits the clip's length, then hides the panel if it is still shown.
    void OnEnable() override;

private:
    Task HideAfterClip();
};

}  // namespace ulvo
