/*
 * Writes battle values into the labels, bars and buttons of one HUD layout. Other code pushes the
 * values in through the Change and Update methods, while the component's own Update moves the chip
 * bar. Each part is looked up through its handle, and a part the layout does not set is skipped.
 */
#include "ui/ui_game.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "platform/core/game_object.h"
#include "ui/battle_hud.h"
#include "ui/button_courser.h"
#include "ui/helpers.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UiGame)

void UiGame::DescribeFields(FieldList<UiGame>& f) {
    f("enemyHealthBack", &UiGame::enemyHealthBack);
    f("enemyHealthFront", &UiGame::enemyHealthFront);
    f("bossTimeBar", &UiGame::bossTimeBar);
    f("bossTimeText", &UiGame::bossTimeText);
    f("enemyLeftText", &UiGame::enemyLeftText);
    f("chipSpeed", &UiGame::chipSpeed);
    f("moneyText", &UiGame::moneyText);
    f("coinImg", &UiGame::coinImg);
    f("challengeBoss", &UiGame::challengeBoss);
    f("leaveBoss", &UiGame::leaveBoss);
    f("bossTimeAnimator", &UiGame::bossTimeAnimator);
    f("monsterNameText", &UiGame::monsterNameText);
    f("enemyHealthText", &UiGame::enemyHealthText);
    f("stageText", &UiGame::stageText);
    f("stageTextAnimator", &UiGame::stageTextAnimator);
}

void UiGame::Start() {
    // The game manager is looked up on each click, not captured, so the buttons can be wired
    // before it exists.
    ButtonCourser::AddFunction(challengeBoss.Get(), [] {
        if (GameManager* game = GameManager::Instance()) game->GetBoss(700);
    });
    ButtonCourser::AddFunction(leaveBoss.Get(), [] {
        if (GameManager* game = GameManager::Instance()) game->CancelBoss();
    });
}

// Takes the back bar first, while ShowHealth takes the front bar first; both are Image pointers,
// so a swap would compile.
void UiGame::Update() { BattleHud::StepChipBar(enemyHealthBack.Get(), enemyHealthFront.Get(), lerpTimer, chipSpeed); }

void UiGame::ChangeEnemyLeftText(int32_t current, int32_t required) {
    if (Text* label = enemyLeftText.Get()) label->text = fmt::format("{}/{}", current, required);
}

void UiGame::UpdateEnemyHealth(const BigInteger& hp, const BigInteger& maxHp) {
    BattleHud::ShowHealth(enemyHealthText.Get(), enemyHealthFront.Get(), enemyHealthBack.Get(), hp, maxHp);
    // Restarts the chip timer, so that the chip step counts from this health change.
    lerpTimer = 0;
}

namespace {

template <typename T>
void Show(const Handle<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject()->SetActive(shown);
}

}  // namespace

void UiGame::ChangeBossButton(BossSession session) {
    const bool waiting = session == BossSession::WAIT;
    const bool fighting = session == BossSession::ON_FIGHT;
    Show(challengeBoss, waiting);
    Show(leaveBoss, fighting);
    // The kill count shows only when neither button does, for example in the AUTO session.
    Show(enemyLeftText, !waiting && !fighting);
    Show(bossTimeBar, fighting);
    Show(bossTimeText, fighting);
}

void UiGame::ChangeMonsterName(const std::string& name) {
    if (Text* label = monsterNameText.Get()) label->text = name;
}

void UiGame::UpdateBossTime(float time) {
    if (Text* label = bossTimeText.Get()) label->text = BattleHud::BossTimeText(time) + "s";
    // 15 s gives 0.5. Only the bar is clamped; the blink state below gets the raw fraction.
    const float fraction = time / 30.0f;
    if (Image* bar = bossTimeBar.Get()) bar->fillAmount = Mathf::Clamp01(fraction);
    // Layouts of this variant carry the blinking animation; one without it still shows the time.
    Animator* blink = bossTimeAnimator.Get();
    if (!blink) return;
    // The number is cast directly, so BlinkState must use the values of TimeState: 0 danger, 1
    // warning, 2 normal.
    const auto state = static_cast<TimeState>(BattleHud::BlinkState(fraction));
    // Play is called on a change of state only. As timeState starts at NORMAL, nothing is played
    // until the time first leaves that state.
    if (state == timeState) return;
    timeState = state;
    blink->Play(BattleHud::BlinkAnimation(static_cast<int>(state)));
}

void UiGame::ChangeMoneyText(const BigInteger& money) { BattleHud::ShowMoney(moneyText.Get(), money); }

Vec2 UiGame::GetCoinPosition() const {
    const RectTransform* icon = coinImg.Get();
    // Without an icon the result is a zero vector, which callers cannot tell from a real position.
    return icon ? Helpers::GetWorldPositionOfCanvasElement(*icon) : Vec2{};
}

void UiGame::ChangeStageText(int32_t level) {
    if (Text* label = stageText.Get()) label->text = "Level " + std::to_string(level);
}

void UiGame::PunchStageText(int32_t level) { StartTask(ie_PunchStageText(level)); }

// The old level stays readable during the first half second of the punch. Overlapping punches each
// write their own level, so the last one to finish its wait decides the text.
Task UiGame::ie_PunchStageText(int32_t level) {
    if (Animator* punch = stageTextAnimator.Get()) punch->Play("StageTextPunch");
    co_await Helpers::WaitForSeconds(0.5f);
    ChangeStageText(level);
}

}  // namespace ulvo
