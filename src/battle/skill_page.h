// The skill bar: the five skill buttons in skill order.
#pragma once

#include <vector>

#include "battle/skill_button.h"
#include "battle/ulvo_skill.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"

namespace ulvo {

class SkillPage : public Component {
    ULVO_COMPONENT(SkillPage)
public:
    std::vector<Handle<Skill_Button>> skillButtons;  // position i belongs to the skill of value i

    static void DescribeFields(FieldList<SkillPage>& fields);

    // Runs every button's start-up in list order, one after the other.
    Task Init();
    // The first button of the skill plays its unlock.
    void UnlockSkill(ULVOSkill skill);
    // Every button back to locked.
    void ResetSkillBtn();
    // Every button shows the look of the current skill levels again.
    void ReInitSkillBtn();
    // The button at the skill's position, or null.
    Skill_Button* ButtonFor(ULVOSkill skill) const;
};

}  // namespace ulvo
