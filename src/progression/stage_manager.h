// The stage sceneries behind the battle: loads them, shows the one of the current stage, switches
// with a transition as the player advances, and shows a random dungeon scenery in a dungeon.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "platform/task/task.h"

namespace ulvo {

class StageInfo;

class StageManager : public Component, public SceneSingleton<StageManager> {
    ULVO_COMPONENT(StageManager)
public:
    static constexpr std::string_view STAGE_PATH = "Stages";
    // Seconds the transition plate shows before the new scenery appears behind it.
    static constexpr float TRANSITION_LEAD = 0.8f;

    Handle<GameObject> stageParent;              // holds the scenery instances
    std::vector<Handle<StageInfo>> stageList;    // stage sceneries, in load order
    std::vector<Handle<StageInfo>> dungeonList;  // dungeon sceneries, in load order
    std::vector<std::string> stageSpriteList;    // one small picture per stage area, for the indicator
    int32_t maxRange = -1;                       // upper stage of the scenery last chosen; -1 when none is chosen
    int32_t index = 0;                           // position in stageList of the scenery last chosen

    static void DescribeFields(FieldList<StageManager>& fields);

    // Staged start-up: instantiates every scenery under stageParent, then shows the current stage's.
    Task Init();
    // Staged: shows the scenery of level; without onInit a change plays the stage transition first.
    Task ChangeStage(int32_t level, bool onInit);
    // Runs ChangeStage on this manager; a change still pending is dropped for the new one.
    void StartChangeStage(int32_t level, bool onInit);
    // Shows the scenery of the dungeon being entered (scenery k belongs to dungeon id k) and plays
    // its transition, whose plate names that dungeon.
    void ChangeDungeonStage();
    // Switches every stage and dungeon scenery off.
    void ResetStages();
    // The area picture at index, the last one for an index past the list (the last scenery covers
    // every stage beyond); nothing for a negative index or an empty list.
    std::optional<std::string> GetStageSprite(int index) const;

    // The scenery switched on, or nullptr.
    StageInfo* ShownScene() const;
    bool DungeonSceneShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TaskHandle pendingChange_;
};

}  // namespace ulvo
