// Connects the balance formulas to the live managers of the scene.
#pragma once

namespace ulvo {

class BalanceWiring {
public:
    // Installs the formulas' hooks: the battle loop's player hero, the registry's ownership
    // multipliers and the managers' multipliers, each read through its manager's accessor.
    static void Install();
    // Back to the formulas' defaults (a fresh game's values).
    static void Remove();
};

}  // namespace ulvo
