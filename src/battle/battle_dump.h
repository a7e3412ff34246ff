// The battle's part of the scenario state dump.
#pragma once

namespace ulvo {

class BattleDump {
public:
    // Adds the battle's sections (level, kills, boss fight, currencies, hero, enemy, coins in
    // flight) to the state dump; they read the live GameManager whenever a dump is taken.
    static void Register();
    static void Unregister();
};

}  // namespace ulvo
