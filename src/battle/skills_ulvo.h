// The five skill rows of the main-hero page.
#pragma once

#include <vector>

#include "battle/upgrade_skill_button.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"

namespace ulvo {

class Skills_Ulvo : public Component {
    ULVO_COMPONENT(Skills_Ulvo)
public:
    std::vector<Handle<UpgradeSkill_Button>> skillButtons;

    static void DescribeFields(FieldList<Skills_Ulvo>& fields);

    // Runs every row's start-up in list order, one after the other.
    Task Init();
    // Every row shows price and description for its skill's current level.
    void ResetSkillBtn();
};

}  // namespace ulvo
