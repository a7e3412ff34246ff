// The dungeon definitions, the dungeon under way and its reward.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/dungeon.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "platform/task/task.h"

namespace ulvo {

class DungeonManager : public Component, public SceneSingleton<DungeonManager> {
    ULVO_COMPONENT(DungeonManager)
public:
    int32_t dungeonLevel = 0;          // the level of the dungeon under way
    int32_t activeDungeonId = -1;      // -1 until a dungeon is entered
    std::vector<Dungeon> dungeonList;  // in load order

    // Staged start-up: loads the definitions of "Dungeons".
    Task Init();
    // The first definition with this id, or nullptr.
    const Dungeon* GetDungeon(int32_t id) const;
    int GetDungeonCount() const { return static_cast<int>(dungeonList.size()); }
    // Grants the active dungeon's baseRewards single shards of heroes drawn uniformly from every
    // hero definition (repeats allowed), in draw order.
    void GetRewards();

    // Monsters to beat before the boss: 25, 50 or 100.
    static int32_t KillsRequired(DungeonDifficulty difficulty);
    // "Difficulty: Easy", "Difficulty: Medium" or "Difficulty: Hard".
    static std::string_view DifficultyText(DungeonDifficulty difficulty);

protected:
    void Awake() override;
};

}  // namespace ulvo
