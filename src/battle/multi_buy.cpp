#include "battle/multi_buy.h"

#include <array>

namespace ulvo {
namespace {

constexpr std::array<std::string_view, 6> kNames{"ONE", "TEN", "TWENTY_FIVE", "FIFTY", "HUNDRED", "MAX"};
constexpr std::array<int32_t, 6> kLevels{1, 10, 25, 50, 100, 1};

}  // namespace

bool ParseEnumName(std::string_view name, MultiBuy& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<MultiBuy>(i);
            return true;
        }
    }
    return false;
}

std::string_view ToString(MultiBuy choice) {
    const auto i = static_cast<size_t>(choice);
    return i < kNames.size() ? kNames[i] : "MAX";
}

int32_t LevelsOf(MultiBuy choice) {
    const auto i = static_cast<size_t>(choice);
    return i < kLevels.size() ? kLevels[i] : 1;
}

MultiBuy MultiBuyFor(int32_t buyMultiplier) {
    for (size_t i = 0; i + 1 < kLevels.size(); ++i)
        if (kLevels[i] == buyMultiplier) return static_cast<MultiBuy>(i);
    return MultiBuy::MAX;
}

}  // namespace ulvo
