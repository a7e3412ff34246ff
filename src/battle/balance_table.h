// The balance curves as text, one line a level: what every build of the game must compute alike,
// to the digit (the browser build's arithmetic is checked against the desktop's with it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/generator.h"

namespace ulvo {

class BalanceTable {
public:
    // One line for each level of first..last, its fields separated by spaces: the level; the
    // ordinary and the boss monster's hit points; the ordinary monster's gold; the stage's
    // prestige points; a normal tap's damage, the critical chance and the critical damage in
    // percent at that mastery level; the artifact roll's cost with that many artifacts owned; then
    // for each generator, in order, the upgrade cost at that level and the price of the ten
    // levels from there. Computed as a fresh game would (the balance hooks at their defaults,
    // the installed ones put back after).
    static std::string Rows(int32_t first, int32_t last, const std::vector<Generator>& generators);
};

}  // namespace ulvo
