/*
 * Holds the skill bar's buttons and passes start-up, unlock, reset and refresh on to them,
 * skipping empty handles.
 */
#include "battle/skill_page.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SkillPage)

void SkillPage::DescribeFields(FieldList<SkillPage>& f) { f("skillButtons", &SkillPage::skillButtons); }

Task SkillPage::Init() {
    for (const Handle<Skill_Button>& handle : skillButtons)
        if (Skill_Button* button = handle.Get()) co_await button->Init();
}

void SkillPage::UnlockSkill(ULVOSkill skill) {
    for (const Handle<Skill_Button>& handle : skillButtons) {
        Skill_Button* button = handle.Get();
        // Matches by the button's own skillType, unlike ButtonFor, which goes by list position; a
        // skill with no button is ignored.
        if (button && button->skillType == skill) {
            button->Unlock();
            return;
        }
    }
}

void SkillPage::ResetSkillBtn() {
    for (const Handle<Skill_Button>& handle : skillButtons)
        if (Skill_Button* button = handle.Get()) button->ResetButton();
}

void SkillPage::ReInitSkillBtn() {
    for (const Handle<Skill_Button>& handle : skillButtons)
        if (Skill_Button* button = handle.Get()) button->ReInit();
}

Skill_Button* SkillPage::ButtonFor(ULVOSkill skill) const {
    const auto index = static_cast<size_t>(skill);
    // A value past the end of the list and an empty handle both give null.
    return index < skillButtons.size() ? skillButtons[index].Get() : nullptr;
}

}  // namespace ulvo
