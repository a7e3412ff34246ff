// The artifacts' and the prestige's part of the scenario state dump.
#pragma once

namespace ulvo {

class ArtifactDump {
public:
    // Adds "artifacts" (owned, in acquisition order: id, class, name, level), "artifactFactors"
    // (gold, tapDamage, heroDamage, criticalDamage, criticalChance, allDamage), "highestLevel"
    // and "rollCost"; read from the live managers when a dump is taken.
    static void Register();
    static void Unregister();
};

}  // namespace ulvo
