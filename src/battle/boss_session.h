// State of the boss fight of a stage.
#pragma once

#include "platform/core/enum_names.h"

namespace ulvo {

enum class BossSession {
    AUTO = 0,      // the boss is summoned as soon as the stage's kills are complete
    WAIT = 1,      // the last fight was lost; ordinary monsters come until the boss button is pressed
    ON_FIGHT = 2,  // a boss fight is in progress
};

inline constexpr EnumNames<BossSession, 3> BOSS_SESSION_NAMES({"AUTO", "WAIT", "ON_FIGHT"});
constexpr const auto& EnumNamesOf(BossSession) { return BOSS_SESSION_NAMES; }

}  // namespace ulvo
