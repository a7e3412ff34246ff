#include "progression/stage_dump.h"

#include "battle/game_manager.h"
#include <algorithm>

#include "platform/core/state_dump.h"
#include "progression/dungeon_card_dungeon.h"
#include "progression/dungeon_manager.h"
#include "ui/ui_manager.h"
#include "progression/stage_info.h"
#include "progression/stage_manager.h"

namespace ulvo {
namespace {

constexpr const char* kSections[] = {"stage", "onDungeon", "dungeon", "dungeons"};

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

std::vector<DungeonCard_Dungeon*> Cards() {
    std::vector<DungeonCard_Dungeon*> cards;
    if (UIManager* ui = UIManager::Instance())
        for (const Handle<DungeonCard_Dungeon>& card : ui->dungeonCardList)
            if (DungeonCard_Dungeon* c = card.Get()) cards.push_back(c);
    return cards;
}

nlohmann::json ActiveDungeon() {
    GameManager* game = GameManager::Instance();
    DungeonManager* dungeons = DungeonManager::Instance();
    const Dungeon* dungeon = game && game->onDungeon && dungeons ? dungeons->GetDungeon(dungeons->activeDungeonId) : nullptr;
    if (!dungeon) return nullptr;
    nlohmann::json entriesLeft = nullptr;
    for (const DungeonCard_Dungeon* card : Cards())
        if (card->dungeonId == dungeon->id) entriesLeft = card->dailyEntry;
    return {{"id", dungeon->id},
            {"difficulty", std::string(ToString(dungeon->difficulty))},
            {"killsLeft", std::max(0, game->enemiesRequired - game->enemiesKilled)},
            {"entriesLeft", entriesLeft}};
}

nlohmann::json DungeonCards() {
    nlohmann::json list = nlohmann::json::array();
    for (const DungeonCard_Dungeon* card : Cards())
        list.push_back({{"id", card->dungeonId}, {"locked", card->IsLocked()}, {"entriesLeft", card->dailyEntry}});
    return list;
}

}  // namespace

void StageDump::Register() {
    StateDump::AddSection("stage", Stage);
    StateDump::AddSection("onDungeon", OnDungeon);
    StateDump::AddSection("dungeon", ActiveDungeon);
    StateDump::AddSection("dungeons", DungeonCards);
}

void StageDump::Unregister() {
    for (const char* name : kSections) StateDump::RemoveSection(name);
}

}  // namespace ulvo
