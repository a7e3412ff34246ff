/*
 * Translates between a buy choice and its levels per purchase, using a table indexed by the enum's
 * value.
 */
#include "battle/multi_buy.h"

#include <array>

namespace ulvo {
namespace {

constexpr std::array<int32_t, 6> kLevels{1, 10, 25, 50, 100, 1};

}  // namespace

int32_t LevelsOf(MultiBuy choice) {
    const auto i = static_cast<size_t>(choice);
    // A value outside the table buys one level.
    return i < kLevels.size() ? kLevels[i] : 1;
}

MultiBuy MultiBuyFor(int32_t buyMultiplier) {
    for (size_t i = 0; i + 1 < kLevels.size(); ++i)
        if (kLevels[i] == buyMultiplier) return static_cast<MultiBuy>(i);
    return MultiBuy::MAX;
}

}  // namespace ulvo
