// The battle's developer commands: set the balances and the stage, beat the monster on screen.
#pragma once

namespace ulvo {

class BattleDebugCommands {
public:
    // Adds gold, diamonds, prestige-points, level and kill to the debug command registry.
    static void Register();
};

}  // namespace ulvo
