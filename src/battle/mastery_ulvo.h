// The critical and luck rows of the main-hero page: critical damage and critical chance bought with gold.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

class Mastery_Ulvo : public Component {
    ULVO_COMPONENT(Mastery_Ulvo)
public:
    Handle<Button> criticalUpgrade;
    Handle<Button> luckUpgrade;
    Handle<Text> criticalLevel;
    Handle<Text> luckLevel;
    Handle<Text> upgradeCriticalCost;
    Handle<Text> upgradeLuckCost;
    Handle<Text> criticalDesc;
    Handle<Text> luckDesc;
    std::vector<Handle<Button>> multiBuyCritical;
    std::vector<Handle<Button>> multiBuyLuck;
    BigInteger criticalCost = 0;  // prices shown and charged
    BigInteger luckCost = 0;
    int32_t buyMultiplierCritical = 1;  // levels the shown maximum-mode prices buy
    int32_t buyMultiplierLuck = 1;

    static void DescribeFields(FieldList<Mastery_Ulvo>& fields);

    // Staged start-up: handlers, the four broadcast subscriptions, the live levels from the profile.
    Task Init();
    void UpgradeCritical();
    void UpgradeLuck();

    // Price of multiplier levels from level, and level in the level label.
    void ChangeCriticalUpgradeCost(int32_t level, int32_t multiplier);
    void ChangeLuckUpgradeCost(int32_t level, int32_t multiplier);
    // The live level and the selected multiplier; nothing while hidden.
    void ChangeCriticalUpgradeCost();
    void ChangeLuckUpgradeCost();
    // Maximum mode for money; nothing while hidden.
    void ChangeCriticalUpgradeCost(const BigInteger& money);
    void ChangeLuckUpgradeCost(const BigInteger& money);
    // "+", the critical damage with two decimals, "%" (+102.50%); "+", the chance, "%" (+6.00%).
    void ChangeCriticalDesc();
    void ChangeLuckDesc();
    // After a progress reset: prices and levels of the fresh hero, both descriptions.
    void ResetMastery();
    // Both rows' prices for the live levels in the purchase mode in force.
    void RefreshForCurrentAmount();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<int> tokens_;
    bool initDone_ = false;
};

}  // namespace ulvo
