// The checks a profile from outside the running game must pass before the game uses it: the
// save file at start-up, the save tool's JSON and its dump, and (through the same function) a
// server's answer.
#pragma once

#include <string>
#include <vector>

#include "model/player_profile.h"

namespace ulvo {

class ProfileCheck {
public:
    // One field that is out of its bounds or does not parse.
    struct FieldProblem {
        std::string field;    // the member's name, as the save file spells it ("heroSlash")
        std::string problem;  // one line naming the field and its value, quoted and cut
    };

    // Every field that is not within its bounds (numbers/level_bounds.h) or does not parse as the
    // game will parse it (money and prestigePoints decimal integers, diamond a 32-bit one): the
    // levels in the save file's order, then the amounts; empty for a sound profile.
    static std::vector<FieldProblem> Problems(const PlayerProfile& profile);
    // The first of Problems' lines, or empty.
    static std::string Problem(const PlayerProfile& profile);
    // Gives every field that Problems names its starting value (a fresh profile's) and keeps the
    // others as they are. The problems that were mended.
    static std::vector<FieldProblem> Salvage(PlayerProfile& profile);
};

}  // namespace ulvo
