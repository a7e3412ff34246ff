// The battle HUD at the top of the screen: monster health, kill count, boss controls, gold.
#pragma once

#include <cstdint>
#include <string>

#include "battle/boss_session.h"
#include "numbers/big_integer.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/currency_side_in_game_top.h"
#include "ui/side_pop_up_in_game_top.h"
#include "ui/stage_indicator.h"

namespace ulvo {

class InGameUI_Top : public Component {
    ULVO_COMPONENT(InGameUI_Top)
public:
    enum class BossTimeState { DANGER = 0, WARNING = 1, NORMAL = 2 };

    Handle<Image> enemyHealthBack;
    Handle<Image> enemyHealthFront;
    Handle<Image> bossTimeBar;
    Handle<Text> bossTimeText;
    Handle<Text> enemyLeftText;
    Handle<Text> enemyReqText;
    float chipSpeed = 2;
    Handle<Text> moneyText;
    Handle<GameObject> coinImg;
    Handle<Button> challengeBoss;
    Handle<Animator> bossTimeAnimator;
    Handle<GameObject> rightSide;
    Handle<GameObject> bossTimeStuff;
    Handle<Text> monsterNameText;
    Handle<Text> enemyHealthText;
    Handle<CurrencySide_InGameTop> currencySide;
    Handle<SidePopUp_InGameTop> popUpSide;  // the advert offers
    Handle<StageIndicator> stageIndicator;
    float lerpTimer = 0;
    BossTimeState bossTime = BossTimeState::NORMAL;

    static void DescribeFields(FieldList<InGameUI_Top>& fields);

    // Staged: waits for the advert offers' set-up.
    Task Init();
    // Where flying coins go: always the world point (-1, 4.5).
    static Vec2 GetCoinPosition() { return {-1, 4.5f}; }
    void ChangeEnemyLeftText(int32_t current, int32_t required);
    void UpdateEnemyHealth(const BigInteger& hp, const BigInteger& maxHp);
    void ChangeBossButton(BossSession session);
    void ChangeBossButton(bool show);
    void ChangeBossTimer(bool show);
    void ChangeMonsterName(const std::string& name);
    void UpdateBossTime(float time);
    void ChangeMoneyText(const BigInteger& money);

protected:
    void Start() override;
    void Update() override;
    int UpdateOrder() const override { return 100; }  // the HUD follows the battle

private:
    void UpdateChipBar();
    // B presses the boss button while it is shown.
    void PressBossButtonWithKey();
};

}  // namespace ulvo
