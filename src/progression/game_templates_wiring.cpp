// The game's answers to the content check: the templates it loads and how to read their components.
#include "battle/ulvo_skill.h"
#include "content/game_templates.h"
#include "platform/core/game_object.h"
#include "progression/resource_manager.h"
#include "progression/stage_info.h"
#include "progression/stage_manager.h"

namespace ulvo {
namespace {

const std::vector<Pool>* ScenePools(const GameObject& scene) {
    const ResourceManager* registry = scene.GetComponentInChildren<ResourceManager>(true);
    return registry ? &registry->pools : nullptr;
}

std::optional<bool> IsDungeonScenery(const GameObject& scenery) {
    const StageInfo* info = scenery.GetComponent<StageInfo>();
    return info ? std::optional<bool>(info->isDungeon) : std::nullopt;
}

GameTemplates Describe() {
    GameTemplates game;
    game.folders = {
        {ResourceManager::HERO_GO_PATH, ""},
        {ResourceManager::ENEMIES_GO_PATH, "no monster template"},
        {ResourceManager::BOSS_GO_PATH, "no boss template"},
        {"Prefabs", ""},  // effects, shots, the UI layouts
        {"Scenes", ""},
        {StageManager::STAGE_PATH, "no stage scenery"},
    };
    game.singles = {ResourceManager::ULVO_PATH};
    // The main hero's page and the skill bar.
    game.namedGenerators = {"Hero", "HeroCritical", "HeroLuck"};
    for (int skill = 0; skill < ULVO_SKILL_COUNT; ++skill)
        game.namedGenerators.push_back(SkillGeneratorName(static_cast<ULVOSkill>(skill)));
    game.heroFolder = ResourceManager::HERO_GO_PATH;
    game.heroIdOf = &ResourceManager::HeroIdFromTemplateName;
    game.heroRarityOf = &ResourceManager::HeroRarityFromTemplateName;
    game.poolsOf = &ScenePools;
    game.sceneryFolder = StageManager::STAGE_PATH;
    game.isDungeonScenery = &IsDungeonScenery;
    return game;
}

// Installed before main, like the component types, wherever the game is linked.
[[maybe_unused]] const bool installed = (GameTemplates::Install(Describe()), true);

}  // namespace
}  // namespace ulvo
