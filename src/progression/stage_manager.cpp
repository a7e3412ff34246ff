/*
 * Loads every stage and dungeon scenery once, then switches between them. Init must fill the two
 * lists before a change can show anything. ChangeStage works from index and maxRange, so a level
 * inside the range already chosen changes nothing; ChangeDungeonStage leaves both alone, and the
 * next stage change notices the dungeon by looking at which scenery is switched on.
 */
#include "progression/stage_manager.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/task/wait_cache.h"
#include "progression/dungeon_manager.h"
#include "progression/stage_dump.h"
#include "progression/stage_info.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(StageManager)

void StageManager::DescribeFields(FieldList<StageManager>& f) {
    f("stageParent", &StageManager::stageParent);
    f("stageSpriteList", &StageManager::stageSpriteList);
}

void StageManager::Awake() {
    Store(this);
    StageDump::Register();
}

void StageManager::OnDestroy() { StageDump::Unregister(); }

Task StageManager::Init() {
    maxRange = -1;
    TemplateLibrary* templates = TemplateLibrary::Installed();
    const std::vector<TemplateRef> scenes = templates ? templates->LoadAll(STAGE_PATH) : std::vector<TemplateRef>{};
    co_await WaitCache::FixedUpdate();
    for (const TemplateRef& scene : scenes) {
        GameObject* instance = scene->Instantiate(stageParent.Get());
        StageInfo* info = instance->GetComponent<StageInfo>();
        // Load order is kept, and both the stage search and the dungeon ids depend on it. An
        // instance without StageInfo joins neither list, so ResetStages never switches it off.
        if (info) (info->isDungeon ? dungeonList : stageList).push_back(info);
    }
    co_await WaitCache::FixedUpdate();
    GameManager* game = GameManager::Instance();
    co_await ChangeStage(game ? game->level : 1, true);
}

Task StageManager::ChangeStage(int32_t level, bool onInit) {
    // Leaving a dungeon forgets the range; otherwise an unchanged level would return below with
    // the dungeon scenery still on.
    if (onInit || DungeonSceneShown()) maxRange = -1;
    if (maxRange >= level) co_return;
    // Takes the first scenery whose upper stage lies above level, so the list must run upwards.
    // With upper stages 10 and 20, level 4 picks the first and sets maxRange to 10; level 11 then
    // picks the second. If none fits, index keeps its value.
    for (size_t i = 0; i < stageList.size(); ++i) {
        StageInfo* info = stageList[i].Get();
        if (info && info->stageRange.y > static_cast<float>(level)) {
            index = static_cast<int32_t>(i);
            maxRange = static_cast<int32_t>(info->stageRange.y);
            break;
        }
    }
    if (index < 0 || index >= static_cast<int32_t>(stageList.size())) co_return;
    StageInfo* chosen = stageList[static_cast<size_t>(index)].Get();
    if (!chosen) co_return;
    if (!onInit) {
        if (UIManager* ui = UIManager::Instance()) ui->ActivateStageTransition(chosen->stageId);
        co_await WaitCache::Seconds(TRANSITION_LEAD);
    }
    ResetStages();
    // The handle is resolved again because the scenery may have gone during the wait.
    if (StageInfo* shown = stageList[static_cast<size_t>(index)].Get()) shown->gameObject()->SetActive(true);
}

void StageManager::StartChangeStage(int32_t level, bool onInit) {
    pendingChange_.Stop();
    pendingChange_ = StartTask(ChangeStage(level, onInit));
}

void StageManager::ChangeDungeonStage() {
    // A stage change still waiting behind its plate would switch the dungeon scenery off again.
    pendingChange_.Stop();
    ResetStages();
    if (dungeonList.empty()) return;
    // The dungeon being entered shows its own scenery and plate: scenery k belongs to dungeon id k.
    const DungeonManager* dungeons = DungeonManager::Instance();
    const int id = dungeons ? std::max(dungeons->activeDungeonId, 1) : 1;
    // Ids past the list wrap round: with three sceneries, id 5 gives position 1 and plate 2.
    const int chosen = (id - 1) % static_cast<int>(dungeonList.size());
    if (StageInfo* info = dungeonList[static_cast<size_t>(chosen)].Get()) info->gameObject()->SetActive(true);
    if (UIManager* ui = UIManager::Instance()) ui->ActivateDungeonTransition(chosen + 1);
}

void StageManager::ResetStages() {
    for (const auto* list : {&stageList, &dungeonList})
        for (const Handle<StageInfo>& scene : *list)
            if (StageInfo* info = scene.Get()) info->gameObject()->SetActive(false);
}

std::optional<std::string> StageManager::GetStageSprite(int at) const {
    if (at < 0 || stageSpriteList.empty()) return std::nullopt;
    // With four pictures, index 9 gives the one at position 3.
    return stageSpriteList[std::min(static_cast<size_t>(at), stageSpriteList.size() - 1)];
}

// Goes by activeSelf, the scenery's own switch, so a hidden parent does not matter here.
StageInfo* StageManager::ShownScene() const {
    for (const auto* list : {&stageList, &dungeonList})
        for (const Handle<StageInfo>& scene : *list)
            if (StageInfo* info = scene.Get(); info && info->gameObject()->activeSelf()) return info;
    return nullptr;
}

bool StageManager::DungeonSceneShown() const {
    const StageInfo* shown = ShownScene();
    return shown && shown->isDungeon;
}

}  // namespace ulvo
