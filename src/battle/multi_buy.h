// The choices of the buy-amount control: how many levels one purchase buys.
#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"

namespace ulvo {

enum class MultiBuy { ONE = 0, TEN = 1, TWENTY_FIVE = 2, FIFTY = 3, HUNDRED = 4, MAX = 5 };

inline constexpr EnumNames<MultiBuy, 6> MULTI_BUY_NAMES({"ONE", "TEN", "TWENTY_FIVE", "FIFTY", "HUNDRED", "MAX"});
constexpr const auto& EnumNamesOf(MultiBuy) { return MULTI_BUY_NAMES; }
// Levels per purchase of a fixed choice (1, 10, 25, 50, 100); 1 for MAX, which buys what the gold allows.
int32_t LevelsOf(MultiBuy choice);
// The choice that shows a buy multiplier: 1 → ONE … 100 → HUNDRED, anything else → MAX.
MultiBuy MultiBuyFor(int32_t buyMultiplier);

}  // namespace ulvo
