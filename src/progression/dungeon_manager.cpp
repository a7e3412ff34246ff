#include "progression/dungeon_manager.h"

#include "content/content_loader.h"
#include "platform/core/random.h"
#include "platform/store/resource_store.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(DungeonManager)

void DungeonManager::Awake() { Store(this); }

Task DungeonManager::Init() {
    if (const ResourceStore* store = ResourceStore::Installed()) {
        ContentLoader loader(*store);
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
    const int heroes = registry ? registry->GetVARNHeroCount() : 0;
    if (!dungeon || heroes == 0) return;
    std::vector<std::pair<int32_t, HeroRarity>> drawn;
    for (int32_t i = 0; i < dungeon->baseRewards; ++i)
        if (const VARNHero* hero = registry->GetRawVARNHero(Random::Range(0, heroes)))
            drawn.emplace_back(hero->id, hero->rarity);
    for (const auto& [id, rarity] : drawn) registry->AddActiveVARNHeroes(id, rarity, 0, 0, false);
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
