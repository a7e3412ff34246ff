#include "progression/artifact_dump.h"

#include <nlohmann/json.hpp>

#include "battle/game_manager.h"
#include "platform/core/state_dump.h"
#include "progression/artifact_manager.h"
#include "ui/artifact_page.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

constexpr const char* kSections[] = {"artifacts", "artifactFactors", "highestLevel", "rollCost"};

nlohmann::json Artifacts() {
    ArtifactManager* manager = ArtifactManager::Instance();
    if (!manager) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const ActiveArtifact& a : manager->activeArtifacts)
        list.push_back(
            {{"id", a.id}, {"class", ToString(a.artifactRank)}, {"name", a.artifactName}, {"level", a.level}});
    return list;
}

nlohmann::json Factors() {
    ArtifactManager* m = ArtifactManager::Instance();
    if (!m) return nullptr;
    return {{"gold", m->goldMultiplier},          {"tapDamage", m->tapDmgMultiplier},
            {"heroDamage", m->heroDmgMultiplier}, {"criticalDamage", m->critDmgMultiplier},
            {"criticalChance", m->critChance},    {"allDamage", m->allDmgMultiplier}};
}

nlohmann::json HighestLevel() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerData) return nullptr;
    return game->playerData->highestLevel;
}

nlohmann::json RollCost() {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    ArtifactPage* page = menu ? menu->artifactPage.Get() : nullptr;
    if (!page) return nullptr;
    return page->rollCost.ToString();
}

}  // namespace

void ArtifactDump::Register() {
    StateDump::AddSection(kSections[0], Artifacts);
    StateDump::AddSection(kSections[1], Factors);
    StateDump::AddSection(kSections[2], HighestLevel);
    StateDump::AddSection(kSections[3], RollCost);
}

void ArtifactDump::Unregister() {
    for (const char* name : kSections) StateDump::RemoveSection(name);
}

}  // namespace ulvo
