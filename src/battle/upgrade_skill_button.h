// One skill row of the main-hero page: learns or levels its skill by one level for gold.
#pragma once

#include <cstdint>
#include <string>

#include "battle/ulvo_skill.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

class UpgradeSkill_Button : public Component {
    ULVO_COMPONENT(UpgradeSkill_Button)
public:
    ULVOSkill skillType = ULVOSkill::NULL_;
    Handle<Button> upgradeBtn;
    Handle<Text> skillDesc;
    Handle<Text> skillUpgradeCost;
    Handle<Text> skillLevel;
    BigInteger upgradeCost = 0;  // price shown and charged: the price of the next level

    static void DescribeFields(FieldList<UpgradeSkill_Button>& fields);

    // Staged start-up: the purchase handler, then one step later price and description.
    Task Init();
    // Buys one level; the first one unlocks the skill on the skill bar.
    void UpgradeSkill();
    // Price and description for the skill's current level.
    void ResetBtn();

    // The row's description for a skill at level (0 = not learned).
    static std::string Description(ULVOSkill skill, int32_t level);

protected:
    void Update() override;

private:
    int32_t CurrentLevel() const;
    void ShowLevel(int32_t level);
};

}  // namespace ulvo
