// Keyboard play of the game menu: keys 1 to 5 press the skill bar's buttons, P the prestige
// button, Escape closes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class InGameUI_Bottom;

// Sits on the game menu's root next to its InGameUI_Bottom.
class MenuKeys : public Component {
    ULVO_COMPONENT(MenuKeys)
public:
    static void DescribeFields(FieldList<MenuKeys>&) {}

    // Key i (1 to 5) clicks the skill bar's button i, as a pointer click would (nothing while it
    // is not clickable).
    static void PressSkill(InGameUI_Bottom& menu, int index);
    // Closes the topmost modal; without one, leaves the full-screen menu. False when neither was open.
    static bool Close(InGameUI_Bottom& menu);

protected:
    void Update() override;
};

}  // namespace ulvo
