#include "ui/in_game_ui_top.h"

#include <cstdlib>
#include <fmt/format.h>

#include "battle/game_manager.h"
#include "numbers/big_int_postfix.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "ui/button_courser.h"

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
}

void InGameUI_Top::Start() {
    if (Button* button = challengeBoss.Get()) ButtonCourser::AddFunction(button, [] {
            if (GameManager* game = GameManager::Instance()) game->GetBoss(700);
        });
}

Task InGameUI_Top::Init() { co_return; }

void InGameUI_Top::ChangeEnemyLeftText(int32_t current, int32_t required) {
    if (Text* left = enemyLeftText.Get()) left->text = std::to_string(std::min(current, required));
    if (Text* req = enemyReqText.Get()) req->text = std::to_string(required);
}

namespace {

// Correctly rounded, unlike a truncating conversion.
double ToDouble(const mpz_class& value) { return std::strtod(value.get_str().c_str(), nullptr); }

bool FitsDouble(const mpz_class& value) { return mpz_sizeinbase(value.get_mpz_t(), 2) <= 1024; }

}  // namespace

float InGameUI_Top::HealthRatio(const BigInteger& hp, const BigInteger& maxHp) {
    mpq_class ratio(hp.Value(), maxHp.Value());
    ratio.canonicalize();
    const mpz_class& num = ratio.get_num();
    const mpz_class& den = ratio.get_den();
    if (FitsDouble(num) && FitsDouble(den)) return static_cast<float>(ToDouble(num) / ToDouble(den));
    mpz_class scaled = num * BigInteger::PowerOfTen(308).Value() / den;
    double q = ToDouble(scaled);
    if (q == 0) return 0;
    for (int i = 0; i < 308; ++i) q /= 10;
    return static_cast<float>(q);
}

void InGameUI_Top::UpdateEnemyHealth(const BigInteger& hp, const BigInteger& maxHp) {
    if (Text* label = enemyHealthText.Get()) label->text = BigIntPostfix::ShortForm(hp) + " HP";
    const float ratio = maxHp.Sign() > 0 ? HealthRatio(hp, maxHp) : 0.0f;
    if (Image* front = enemyHealthFront.Get()) front->fillAmount = Mathf::Clamp01(ratio);
    if (ratio >= 1)
        if (Image* back = enemyHealthBack.Get()) back->fillAmount = 1;
    lerpTimer = 0;
}

void InGameUI_Top::Update() { UpdateChipBar(); }

void InGameUI_Top::UpdateChipBar() {
    Image* back = enemyHealthBack.Get();
    Image* front = enemyHealthFront.Get();
    if (!back || !front) return;
    const float f = front->fillAmount;
    const float b = back->fillAmount;
    if (f < b) {
        back->color = {1, 1, 1, back->color.a};
        lerpTimer += Time::deltaTime();
        back->fillAmount = b + (f - b) * std::min(1.0f, lerpTimer / chipSpeed);
    } else if (f == 1) {
        lerpTimer = 0;
        back->fillAmount = 1;
    }
}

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

InGameUI_Top::BossTimeState InGameUI_Top::StateFor(float fraction) {
    if (fraction < 0.3f) return BossTimeState::DANGER;
    if (fraction < 0.55f) return BossTimeState::WARNING;
    return BossTimeState::NORMAL;
}

void InGameUI_Top::UpdateBossTime(float time) {
    if (Text* label = bossTimeText.Get()) label->text = fmt::format("{:.1f}", time);
    GameManager* game = GameManager::Instance();
    const float fullTime = game && game->onDungeon ? 60.0f : 30.0f;
    const float fraction = time / fullTime;
    if (Image* bar = bossTimeBar.Get()) bar->fillAmount = Mathf::Clamp01(fraction);
    Animator* blink = bossTimeAnimator.Get();
    if (!blink) return;
    const BossTimeState state = StateFor(fraction);
    if (state == bossTime) return;
    bossTime = state;
    blink->Play(state == BossTimeState::DANGER    ? "BossTimeBlinkingFast"
                : state == BossTimeState::WARNING ? "BossTimeBlinking"
                                                  : "BossTimeIdle");
}

void InGameUI_Top::ChangeMoneyText(const BigInteger& money) {
    Text* label = moneyText.Get();
    if (!label) return;
    label->text = BigIntPostfix::ShortForm(money);
    GameObject* node = label->gameObject();
    node->transform.SetLocalScale({1, 1, 1});
    Tween::Kill(node);
    Tween::ShakeScale(node, 0.25f, 1, 10, 90, true);
}

}  // namespace ulvo
