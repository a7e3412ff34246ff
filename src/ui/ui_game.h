// The self-contained variant of the battle HUD: one kill-count label, a leave-boss button, the
// coin target taken from its own coin icon and a stage label.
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
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ulvo {

class UiGame : public Component {
    ULVO_COMPONENT(UiGame)
public:
    enum class TimeState { DANGER = 0, WARNING = 1, NORMAL = 2 };

    Handle<Image> enemyHealthBack;
    Handle<Image> enemyHealthFront;
    Handle<Image> bossTimeBar;
    Handle<Text> bossTimeText;
    Handle<Text> enemyLeftText;
    float chipSpeed = 2;
    Handle<Text> moneyText;
    Handle<RectTransform> coinImg;
    Handle<Button> challengeBoss;
    Handle<Button> leaveBoss;
    Handle<Animator> bossTimeAnimator;
    Handle<Text> monsterNameText;
    Handle<Text> enemyHealthText;
    Handle<Text> stageText;
    Handle<Animator> stageTextAnimator;
    float lerpTimer = 0;
    TimeState timeState = TimeState::NORMAL;

    static void DescribeFields(FieldList<UiGame>& fields);

    // Current, "/", required in one label, without capping.
    void ChangeEnemyLeftText(int32_t current, int32_t required);
    void UpdateEnemyHealth(const BigInteger& hp, const BigInteger& maxHp);
    void ChangeBossButton(BossSession session);
    void ChangeMonsterName(const std::string& name);
    // "F1" followed by "s"; the full time is always 30 s.
    void UpdateBossTime(float time);
    void ChangeMoneyText(const BigInteger& money);
    // The world position of the coin icon, where flying coins go.
    Vec2 GetCoinPosition() const;
    void ChangeStageText(int32_t level);
    // Punches the stage label, then shows the level 500 ms later.
    void PunchStageText(int32_t level);

protected:
    void Start() override;
    void Update() override;
    int UpdateOrder() const override { return 100; }

private:
    Task ie_PunchStageText(int32_t level);
};

}  // namespace ulvo
