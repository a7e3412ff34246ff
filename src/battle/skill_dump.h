// The skills' and the buy amount's part of the scenario state dump.
#pragma once

namespace ulvo {

class SkillDump {
public:
    // Adds "skills" (the five levels, and per skill whether it runs and its cool-down left in
    // seconds), "buyMultiplier" and "onMaxBuy"; read from the live managers when a dump is taken.
    static void Register();
    static void Unregister();
};

}  // namespace ulvo
