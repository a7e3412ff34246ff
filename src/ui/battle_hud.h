// The pieces both battle HUD variants share: health text and bars, the chip bar, the boss-timer
// blinking and the gold label's jolt.
#pragma once

#include <string>
#include <string_view>

#include "numbers/big_integer.h"

namespace ulvo {

class Image;
class Text;

class BattleHud {
public:
    // Blinking states of the boss timer, in the values both HUDs' enumerations use.
    static constexpr int DANGER = 0, WARNING = 1, NORMAL = 2;

    // Health over maximum as a single: the reduced fraction through double precision, or, beyond
    // the double range, floor(numerator × 10^308 / denominator) scaled back down.
    static float HealthRatio(const BigInteger& hp, const BigInteger& maxHp);
    // "<short form> HP", the front bar at the ratio; a full ratio fills the chip bar at once.
    static void ShowHealth(Text* label, Image* front, Image* back, const BigInteger& hp, const BigInteger& maxHp);
    // One frame of the chip bar catching up with the front bar within chipSpeed seconds.
    static void StepChipBar(Image* back, Image* front, float& lerpTimer, float chipSpeed);
    // DANGER below 30 % of the time left, WARNING below 55 %, else NORMAL.
    static int BlinkState(float fraction);
    static std::string_view BlinkAnimation(int state);
    // Seconds left with one decimal; the last frame of a fight overshoots below zero, and the
    // label stops at "0.0".
    static std::string BossTimeText(float time);
    // The short form of the gold, with a 0.25 s scale jolt.
    static void ShowMoney(Text* label, const BigInteger& money);
};

}  // namespace ulvo
