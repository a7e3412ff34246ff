// The checks a profile from outside the running game must pass before the game uses it: the
// save file at start-up, the save tool's JSON, and (through the same function) a server's answer.
#pragma once

#include <string>

#include "model/player_profile.h"

namespace ulvo {

class ProfileCheck {
public:
    // Empty when every level is within its bounds (numbers/level_bounds.h) and every amount parses
    // as the game will parse it (money and prestigePoints decimal integers, diamond a 32-bit
    // one); otherwise one line naming the first field that is not, its value quoted and cut.
    static std::string Problem(const PlayerProfile& profile);
};

}  // namespace ulvo
