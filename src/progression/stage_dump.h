// The journey's part of the scenario state dump: scenery, dungeons, quest and stage indicator.
#pragma once

namespace ulvo {

class StageDump {
public:
    // Adds "stage" ({id, name} of the scenery shown, or null), "onDungeon", "dungeon" ({id,
    // difficulty, killsLeft, entriesLeft} of the dungeon under way, or null), "dungeons" (each
    // card's {id, locked, entriesLeft}), "quest" ({id, detail, requiredLevel} in progress, or null)
    // and "stageIndicator" (the four bubble labels, left to right, with whether each is shown).
    static void Register();
    static void Unregister();
};

}  // namespace ulvo
