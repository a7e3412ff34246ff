#include "ui/battle_hud.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "numbers/big_int_postfix.h"
#include "numbers/lowest_terms.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {
namespace {

// Correctly rounded, unlike a truncating conversion.
double ToDouble(const mpz_class& value) { return std::strtod(value.get_str().c_str(), nullptr); }

// Bits of the largest whole numbers the plain path takes.
constexpr size_t kDoubleBits = 1024;

}  // namespace

float BattleHud::HealthRatio(const BigInteger& hp, const BigInteger& maxHp) {
    // Only a lowest-terms form within the double range is used as such; beyond it the scaled
    // quotient is the same for any form of the fraction, so huge health never pays for a gcd.
    if (const auto reduced = LowestTerms::IfWithin(hp.Value(), maxHp.Value(), kDoubleBits))
        return static_cast<float>(ToDouble(reduced->first) / ToDouble(reduced->second));
    const mpz_class scaled = hp.Value() * BigInteger::PowerOfTen(308).Value() / maxHp.Value();
    double q = ToDouble(scaled);
    if (q == 0) return 0;
    for (int i = 0; i < 308; ++i) q /= 10;
    return static_cast<float>(q);
}

void BattleHud::ShowHealth(Text* label, Image* front, Image* back, const BigInteger& hp, const BigInteger& maxHp) {
    if (label) label->text = BigIntPostfix::ShortForm(hp) + " HP";
    const float ratio = maxHp.Sign() > 0 ? HealthRatio(hp, maxHp) : 0.0f;
    if (front) front->fillAmount = Mathf::Clamp01(ratio);
    if (ratio >= 1 && back) back->fillAmount = 1;
}

void BattleHud::StepChipBar(Image* back, Image* front, float& lerpTimer, float chipSpeed) {
    if (!back || !front) return;
    const float f = front->fillAmount;
    const float b = back->fillAmount;
    if (f < b) {
        back->color = {1, 1, 1, back->color.a};
        lerpTimer += Time::deltaTime();
        // The start point is the back bar's present fill, not where it stood when the hit landed.
        // With chipSpeed 2 and the timer at 0.5, a quarter of the remaining gap closes this frame;
        // from 2 on the factor is 1 and the bar lands on the front one.
        back->fillAmount = b + (f - b) * std::min(1.0f, lerpTimer / chipSpeed);
    } else if (f == 1) {
        // Only a full front bar restarts the timer in this method.
        lerpTimer = 0;
        back->fillAmount = 1;
    }
}

int BattleHud::BlinkState(float fraction) {
    // Both bounds are strict: exactly 0.3f gives WARNING and exactly 0.55f gives NORMAL.
    if (fraction < 0.3f) return DANGER;
    if (fraction < 0.55f) return WARNING;
    return NORMAL;
}

std::string_view BattleHud::BlinkAnimation(int state) {
    return state == DANGER ? "BossTimeBlinkingFast" : state == WARNING ? "BossTimeBlinking" : "BossTimeIdle";
}

std::string BattleHud::BossTimeText(float time) { return fmt::format("{:.1f}", std::max(time, 0.0f)); }

void BattleHud::ShowMoney(Text* label, const BigInteger& money) {
    if (!label) return;
    label->text = BigIntPostfix::ShortForm(money);
    GameObject* node = label->gameObject();
    // A jolt cut short midway would leave the label at an odd scale, so each new one starts from
    // 1.
    node->transform.SetLocalScale({1, 1, 1});
    Tween::Kill(node);
    Tween::ShakeScale(node, 0.25f, 1, 10, 90, true);
}

}  // namespace ulvo
