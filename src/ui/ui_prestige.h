// The developer's prestige panel: the stage and the relic count, and a reset without a reward.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

class UIPrestige : public Component {
    ULVO_COMPONENT(UIPrestige)
public:
    Handle<Text> relicText;
    Handle<Text> stageText;
    Handle<Button> prestigeBtn;
    Handle<Button> cancelBtn;

    static void DescribeFields(FieldList<UIPrestige>& fields);

    // Hides the panel.
    void Cancel();
    // Hides the panel and plays the ascend effect, after which the run starts over; no points
    // are credited and nothing is sent.
    void Prestige();

protected:
    // Writes the two texts each time the panel is shown.
    void OnEnable() override;

private:
    bool bound_ = false;
};

}  // namespace ulvo
