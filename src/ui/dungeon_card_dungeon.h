// A card of the dungeons page: one dungeon, its requirements and entries, and its enter button.
#pragma once

#include <cstdint>
#include <string>

#include "model/dungeon.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class DungeonCard_Dungeon : public Component {
    ULVO_COMPONENT(DungeonCard_Dungeon)
public:
    static constexpr int32_t DAILY_ENTRIES = 3;

    Handle<Text> dungeonNameTab, dungeonNameCard, levelText, rewardText, entryText, diffText;
    Handle<Image> dungeonThumbnail;
    Handle<Button> enterDungeon;
    Handle<GameObject> lockCover;  // shown while the stage is below the dungeon's level
    Handle<Text> enterLabel;       // the enter button's word: ENTER, LOCKED, NO ENTRIES or IN A DUNGEON
    int32_t dungeonId = -1;
    int32_t levelRequired = 0;
    int32_t dailyEntry = DAILY_ENTRIES;  // entries left
    DungeonDifficulty difficulty = DungeonDifficulty::EASY;

    static void DescribeFields(FieldList<DungeonCard_Dungeon>& fields);

    // Staged: shows the dungeon with entryAmount entries left and binds the enter button.
    Task Init(const Dungeon& dungeon, int32_t entryAmount);
    // Starts the dungeon, unless one is under way, the stage is below levelRequired or no entry is
    // left; then nothing happens at all.
    void EnterDungeon();
    // True while the current stage is below the dungeon's level.
    bool IsLocked() const;
    // Why the enter button does nothing now ("" while it can be entered).
    std::string RefusalReason() const;

protected:
    // The lock cover, the enter button's look and its word follow the stage, the entries left and
    // a dungeon under way.
    void Update() override;
};

}  // namespace ulvo
