/*
 * Passes start-up and reset on to the rows of skill upgrade buttons in list order, skipping empty
 * handles, and keeps no state beyond that list.
 */
#include "battle/skills_ulvo.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Skills_Ulvo)

void Skills_Ulvo::DescribeFields(FieldList<Skills_Ulvo>& f) { f("skillButtons", &Skills_Ulvo::skillButtons); }

Task Skills_Ulvo::Init() {
    for (const Handle<UpgradeSkill_Button>& handle : skillButtons)
        if (UpgradeSkill_Button* button = handle.Get()) co_await button->Init();
}

void Skills_Ulvo::ResetSkillBtn() {
    for (const Handle<UpgradeSkill_Button>& handle : skillButtons)
        if (UpgradeSkill_Button* button = handle.Get()) button->ResetBtn();
}

}  // namespace ulvo
