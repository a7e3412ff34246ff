// State of the boss fight of a stage.
#pragma once

#include <string_view>

namespace ulvo {

enum class BossSession {
    AUTO = 0,      // the boss is summoned as soon as the stage's kills are complete
    WAIT = 1,      // the last fight was lost; ordinary monsters come until the boss button is pressed
    ON_FIGHT = 2,  // a boss fight is in progress
};

bool ParseEnumName(std::string_view name, BossSession& out);
std::string_view ToString(BossSession session);

}  // namespace ulvo
