/*
 * Builds six JSON sections from the live battle, dungeon, quest and HUD objects for the scenario
 * state dump. Each section function looks its objects up afresh and keeps nothing between calls,
 * so a dump can be taken before a manager or the HUD exists: the missing part then comes out as
 * null, false or an empty list. Register and Unregister pass the same table, which ties each
 * section name to its function.
 */
#include "progression/stage_dump.h"

#include <algorithm>
#include "battle/game_manager.h"

#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "progression/dungeon_manager.h"
#include "progression/quest_manager.h"
#include "progression/stage_info.h"
#include "progression/stage_manager.h"
#include "ui/dungeon_card_dungeon.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/stage_indicator_bubble.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

nlohmann::json Stage() {
    StageManager* stages = StageManager::Instance();
    const StageInfo* shown = stages ? stages->ShownScene() : nullptr;
    if (!shown) return nullptr;
    return {{"id", shown->stageId}, {"name", shown->stageName}, {"isDungeon", shown->isDungeon}};
}

// Without a GameManager this is false, not null.
nlohmann::json OnDungeon() {
    GameManager* game = GameManager::Instance();
    return game && game->onDungeon;
}

// Drops handles that no longer resolve, so both callers can use the pointers unchecked.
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
    // The active id counts only while onDungeon is set. A dungeon found here also proves that game
    // is not null, which killsLeft relies on.
    const Dungeon* dungeon =
        game && game->onDungeon && dungeons ? dungeons->GetDungeon(dungeons->activeDungeonId) : nullptr;
    if (!dungeon) return nullptr;
    // Stays null when no card carries this dungeon's id, which a reader can tell from 0 entries
    // left.
    nlohmann::json entriesLeft = nullptr;
    for (const DungeonCard_Dungeon* card : Cards())
        if (card->dungeonId == dungeon->id) entriesLeft = card->dailyEntry;
    // Kills past the requirement are held at 0: 10 required and 12 killed gives 0, not -2.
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

nlohmann::json Quest() {
    QuestManager* quests = QuestManager::Instance();
    if (!quests || quests->requiredQuestLevel == InGameUI_Bottom::NO_QUEST_LEVEL || quests->activeQuestId.empty())
        return nullptr;
    // An active id that is not in questList falls through to null.
    for (const QuestStage& q : quests->questList)
        if (q.id == quests->activeQuestId)
            return {{"id", q.id}, {"detail", q.questDetail}, {"requiredLevel", q.requiredLevel}};
    return nullptr;
}

nlohmann::json IndicatorLabels() {
    InGameUI_Top* hud = UIManager::Hud();
    StageIndicator* indicator = hud ? hud->stageIndicator.Get() : nullptr;
    if (!indicator) return nullptr;
    nlohmann::json labels = nlohmann::json::array();
    // A missing bubble still adds an entry, with empty text and shown false, so the list keeps
    // four entries and a position always means the same bubble.
    for (const auto* bubble : {&indicator->previous, &indicator->current, &indicator->next, &indicator->nextAfter}) {
        const StageIndicator_Bubble* b = bubble->Get();
        const Text* text = b ? b->stageText.Get() : nullptr;
        labels.push_back({{"text", text ? text->text : ""}, {"shown", b && b->gameObject()->activeInHierarchy()}});
    }
    return labels;
}

constexpr StateDump::NamedSection kSections[] = {{"stage", Stage},           {"onDungeon", OnDungeon},
                                                 {"dungeon", ActiveDungeon}, {"dungeons", DungeonCards},
                                                 {"quest", Quest},           {"stageIndicator", IndicatorLabels}};

}  // namespace

void StageDump::Register() { StateDump::AddSections(kSections); }

void StageDump::Unregister() { StateDump::RemoveSections(kSections); }

}  // namespace ulvo
