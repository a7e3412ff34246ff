#include "progression/stage_dump.h"

#include "battle/game_manager.h"
#include "platform/core/state_dump.h"
#include "progression/stage_info.h"
#include "progression/stage_manager.h"

namespace ulvo {
namespace {

constexpr const char* kSections[] = {"stage", "onDungeon"};

nlohmann::json Stage() {
    StageManager* stages = StageManager::Instance();
    const StageInfo* shown = stages ? stages->ShownScene() : nullptr;
    if (!shown) return nullptr;
    return {{"id", shown->stageId}, {"name", shown->stageName}, {"isDungeon", shown->isDungeon}};
}

nlohmann::json OnDungeon() {
    GameManager* game = GameManager::Instance();
    return game && game->onDungeon;
}

}  // namespace

void StageDump::Register() {
    StateDump::AddSection("stage", Stage);
    StateDump::AddSection("onDungeon", OnDungeon);
}

void StageDump::Unregister() {
    for (const char* name : kSections) StateDump::RemoveSection(name);
}

}  // namespace ulvo
