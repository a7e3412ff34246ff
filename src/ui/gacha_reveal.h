// What a gacha draw shows: the result screen with one hero or the ten-hero plate, and the legendary
// summon effect over the game menu's modal window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/task/task.h"

namespace ulvo {

class GachaResult;
class InGameUI_Bottom;
class LegendarySummonEffect;
struct VARNHero;

class GachaReveal {
public:
    // Either may be null (a screen that is not loaded): what needs it then does nothing.
    GachaReveal(GachaResult* result, InGameUI_Bottom* menu) : result_(result), menu_(menu) {}

    // The result screen with the single plate: one hero and its shard count.
    void ShowOne(const VARNHero& hero, int32_t shard) const;
    // The result screen with the multi plate of the heroes drawn.
    void ShowMany(const std::vector<VARNHero>& heroes) const;
    // Shows the modal window and the legendary effect and starts the effect of heroId, hosted by
    // the effect; the started task, or none without an effect.
    TaskHandle ShowLegendary(int32_t heroId) const;
    // Hides the legendary effect and the modal window.
    void HideLegendary() const;

private:
    LegendarySummonEffect* Effect() const;

    GachaResult* result_;
    InGameUI_Bottom* menu_;
};

}  // namespace ulvo
