// The main-hero page: the slash upgrade, the prestige button, and the critical, luck and skill rows.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class ExpandButton;
class Mastery_Ulvo;
class Skills_Ulvo;
struct Generator;

class UlvoPage : public Component {
    ULVO_COMPONENT(UlvoPage)
public:
    // Stage level from which prestige is offered.
    static constexpr int32_t PRESTIGE_LEVEL = 25;

    Handle<Button> damageUpgrade;
    Handle<Text> damageText;
    Handle<Text> dpsText;
    Handle<Text> upgradeDamageCost;
    Handle<Mastery_Ulvo> masterySide;
    Handle<Skills_Ulvo> skillSide;
    Handle<Text> levelText;
    Handle<Button> prestigeBtn;
    Handle<Image> prestigeImg;
    std::vector<Handle<Button>> multiBuy;
    Handle<ExpandButton> expandable;
    BigInteger damageCost = 0;  // the slash price shown and charged
    int32_t buyMultiplier = 1;  // levels the shown maximum-mode price buys

    static void DescribeFields(FieldList<UlvoPage>& fields);

    // Staged start-up: handlers, broadcast subscriptions, the hero's slash level from the profile,
    // then the mastery rows and the skill rows.
    Task Init();
    // Slash purchase (the slash button).
    void UpgradeDamage();
    // Prestige button: opens the prestige box from stage level 25.
    void OnPrestige();
    // Tints the prestige button grey below stage level 25 and white from it.
    void IsPrestigeAvailable();
    // After a progress reset: damage 1, the price of level 1, level 1; then the mastery and skill rows.
    void ResetUlvo();

    void ChangeDamageText(const BigInteger& amount);
    // Price of multiplier levels from level.
    void ChangeDamageUpgradeCostText(int32_t level, int32_t multiplier);
    // For the hero's live level and the selected multiplier; nothing while the page is hidden.
    void ChangeDamageUpgradeCostText();
    // Maximum mode for money; nothing while the page is hidden.
    void ChangeDamageUpgradeCostText(const BigInteger& money);
    void ChangeLevelText(int32_t level);

    // Shows the price for the amount now selected: maximum mode from the current gold, otherwise the
    // selected multiplier (a page shown again, a level changed from elsewhere).
    void RefreshForCurrentAmount();

    Mastery_Ulvo* GetMasteryPage() const;
    Skills_Ulvo* GetSkillSide() const;

    // The profile's gold (Ledger::Gold): parsed only when its text has changed, valid until the
    // gold next changes.
    static const BigInteger& CurrentMoney();
    // The same, compared with the profile's text at most once a frame: for the checks that run
    // every frame. A change through the Ledger shows at once; a profile replaced later in the
    // frame, on the next one.
    static const BigInteger& MoneyThisFrame();
    // Takes price from the profile's gold and shows the new gold on the HUD; false (and nothing
    // changed) without a profile or when the gold is below the price.
    static bool Spend(const BigInteger& price);
    // A price button looks disabled while the gold does not cover its price, and live again once
    // it does.
    static void ShowAffordable(Button* button, const BigInteger& price);
    // After a purchase in maximum mode every shown row prices its maximum from the gold left, so
    // that no row offers more than can be paid.
    static void RepriceRowsForGoldLeft();
    // A generator of the registry, or null.
    static const Generator* FindGenerator(std::string_view name);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPrice();

    bool initDone_ = false;
    int maxToken_ = 0;
    int multiplierToken_ = 0;
};

}  // namespace ulvo
