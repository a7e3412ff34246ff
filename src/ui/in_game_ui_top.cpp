/*
 * Shows the state of the battle at the top of the screen. Callers push changes in through the
 * Change and Update methods, which write straight to the widgets and skip the ones that are not
 * set. Each frame it also steps the health chip bar and checks the boss key. Formatting and bar
 * arithmetic are left to BattleHud, while the chip timer and the current blink state are kept
 * here.
 */
#include "ui/in_game_ui_top.h"

#include "battle/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "ui/battle_cover.h"
#include "ui/battle_hud.h"
#include "ui/button_courser.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(InGameUI_Top)

void InGameUI_Top::DescribeFields(FieldList<InGameUI_Top>& f) {
    f("enemyHealthBack", &InGameUI_Top::enemyHealthBack);
    f("enemyHealthFront", &InGameUI_Top::enemyHealthFront);
    f("bossTimeBar", &InGameUI_Top::bossTimeBar);
    f("bossTimeText", &InGameUI_Top::bossTimeText);
    f("enemyLeftText", &InGameUI_Top::enemyLeftText);
    f("enemyReqText", &InGameUI_Top::enemyReqText);
    f("chipSpeed", &InGameUI_Top::chipSpeed);
    f("moneyText", &InGameUI_Top::moneyText);
    f("coinImg", &InGameUI_Top::coinImg);
    f("challengeBoss", &InGameUI_Top::challengeBoss);
    f("bossTimeAnimator", &InGameUI_Top::bossTimeAnimator);
    f("rightSide", &InGameUI_Top::rightSide);
    f("bossTimeStuff", &InGameUI_Top::bossTimeStuff);
    f("monsterNameText", &InGameUI_Top::monsterNameText);
    f("enemyHealthText", &InGameUI_Top::enemyHealthText);
    f("currencySide", &InGameUI_Top::currencySide);
    f("popUpSide", &InGameUI_Top::popUpSide);
    f("stageIndicator", &InGameUI_Top::stageIndicator);
}

void InGameUI_Top::Start() {
    if (Button* button = challengeBoss.Get())
        ButtonCourser::AddFunction(button, [] {
            // The game manager is looked up at the click, not when the listener is added, so it
            // need not exist yet at Start.
            if (GameManager* game = GameManager::Instance()) game->GetBoss(700);
        });
}

Task InGameUI_Top::Init() {
    if (SidePopUp_InGameTop* offers = popUpSide.Get()) co_await offers->Init();
}

void InGameUI_Top::ChangeEnemyLeftText(int32_t current, int32_t required) {
    // Kills beyond the goal are not shown: 12 of 10 reads as 10.
    if (Text* left = enemyLeftText.Get()) left->text = std::to_string(std::min(current, required));
    if (Text* req = enemyReqText.Get()) req->text = std::to_string(required);
}

void InGameUI_Top::UpdateEnemyHealth(const BigInteger& hp, const BigInteger& maxHp) {
    BattleHud::ShowHealth(enemyHealthText.Get(), enemyHealthFront.Get(), enemyHealthBack.Get(), hp, maxHp);
    // Every health change restarts the timer that UpdateChipBar hands to the chip bar step.
    lerpTimer = 0;
}

void InGameUI_Top::Update() {
    UpdateChipBar();
    PressBossButtonWithKey();
}

void InGameUI_Top::PressBossButtonWithKey() {
    // The key counts only in the frame it goes down, so holding it does not repeat the press, and
    // it is ignored while the battle is covered.
    if (!Input::GetKeyDown(Key::B) || BattleCover::Covered()) return;
    UIManager* ui = UIManager::Instance();
    Button* button = challengeBoss.Get();
    // The key must not do more than a tap could, so the button has to be visible in the hierarchy
    // and interactable. Invoking onClick runs the same listeners as a real click.
    if (ui && ui->OnInit() && button && button->gameObject()->activeInHierarchy() && button->IsInteractable())
        button->onClick.Invoke();
}

void InGameUI_Top::UpdateChipBar() {
    BattleHud::StepChipBar(enemyHealthBack.Get(), enemyHealthFront.Get(), lerpTimer, chipSpeed);
}

// WAIT shows the button, ON_FIGHT shows the timer, and any other session hides both. The
// comparison yields a bool, so the first call goes to the bool overload and does not recurse.
void InGameUI_Top::ChangeBossButton(BossSession session) {
    ChangeBossButton(session == BossSession::WAIT);
    ChangeBossTimer(session == BossSession::ON_FIGHT);
}

void InGameUI_Top::ChangeBossButton(bool show) {
    if (Button* button = challengeBoss.Get()) button->gameObject()->SetActive(show);
}

void InGameUI_Top::ChangeBossTimer(bool show) {
    if (GameObject* stuff = bossTimeStuff.Get()) stuff->SetActive(show);
}

void InGameUI_Top::ChangeMonsterName(const std::string& name) {
    if (Text* label = monsterNameText.Get()) label->text = name;
}

void InGameUI_Top::UpdateBossTime(float time) {
    if (Text* label = bossTimeText.Get()) label->text = BattleHud::BossTimeText(time);
    GameManager* game = GameManager::Instance();
    // The full bar is 60 in a dungeon and 30 otherwise, so 15 left fills a quarter of the bar in a
    // dungeon and half of it in a boss fight.
    const float fullTime = game && game->onDungeon ? 60.0f : 30.0f;
    const float fraction = time / fullTime;
    // The clamp is for the bar only; the blink state below is chosen from the unclamped fraction.
    if (Image* bar = bossTimeBar.Get()) bar->fillAmount = Mathf::Clamp01(fraction);
    Animator* blink = bossTimeAnimator.Get();
    if (!blink) return;
    const auto state = static_cast<BossTimeState>(BattleHud::BlinkState(fraction));
    // The animation is started only when the state changes; playing it on every time update would
    // keep starting it over.
    if (state == bossTime) return;
    bossTime = state;
    blink->Play(BattleHud::BlinkAnimation(static_cast<int>(state)));
}

void InGameUI_Top::ChangeMoneyText(const BigInteger& money) { BattleHud::ShowMoney(moneyText.Get(), money); }

}  // namespace ulvo
