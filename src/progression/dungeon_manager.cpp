/*
 * Loads the dungeon definitions at start-up and grants the reward of the active dungeon. Init
 * fills dungeonList from the installed store, and GetRewards looks activeDungeonId up in it and
 * draws heroes from ResourceManager, so both must be loaded first. The difficulty helpers treat
 * values other than MEDIUM and HARD as easy.
 */
#include "progression/dungeon_manager.h"

#include "content/content_loader.h"
#include "persistence/ledger.h"
#include "platform/core/random.h"
#include "platform/store/resource_store.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"
#include "protocol/reward_rules.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(DungeonManager)

void DungeonManager::Awake() { Store(this); }

Task DungeonManager::Init() {
    if (const ResourceStore* store = ResourceStore::Installed()) {
        ContentLoader loader(*store);
        // Replaces the whole list, so pointers obtained from GetDungeon do not survive another
        // Init.
        dungeonList = loader.LoadDungeons();
    }
    co_await WaitCache::FixedUpdate();
}

const Dungeon* DungeonManager::GetDungeon(int32_t id) const {
    for (const Dungeon& d : dungeonList)
        if (d.id == id) return &d;
    return nullptr;
}

void DungeonManager::GetRewards() {
    const Dungeon* dungeon = GetDungeon(activeDungeonId);
    ResourceManager* registry = ResourceManager::Instance();
    // Counts as 0 without a registry, so the check below also guards the use of that pointer.
    const int heroes = registry ? registry->GetVARNHeroCount() : 0;
    if (!dungeon || heroes == 0) return;
    Ledger::Grants drawn;
    // With baseRewards at 0 nothing is drawn, yet the claim is still made.
    for (int32_t i = 0; i < dungeon->baseRewards; ++i)
        if (const VARNHero* hero = registry->GetRawVARNHero(Random::Range(0, heroes))) drawn.push_back({*hero, 1});
    Ledger::ClaimReward(std::string(reward_rules::DUNGEON), std::to_string(dungeon->id), std::move(drawn), {});
}

int32_t DungeonManager::KillsRequired(DungeonDifficulty difficulty) {
    switch (difficulty) {
        case DungeonDifficulty::MEDIUM: return 50;
        case DungeonDifficulty::HARD: return 100;
        default: return 25;
    }
}

std::string_view DungeonManager::DifficultyText(DungeonDifficulty difficulty) {
    switch (difficulty) {
        case DungeonDifficulty::MEDIUM: return "Difficulty: Medium";
        case DungeonDifficulty::HARD: return "Difficulty: Hard";
        default: return "Difficulty: Easy";
    }
}

}  // namespace ulvo
