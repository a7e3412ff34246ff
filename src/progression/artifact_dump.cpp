/*
 * Supplies the artifact parts of the state dump as JSON. Each section function finds its manager
 * or page when it is called and yields null if that is absent, so a dump can be taken before the
 * game has fully started. ArtifactManager registers the sections in Awake and removes them in
 * OnDestroy.
 */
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

nlohmann::json Artifacts() {
    ArtifactManager* manager = ArtifactManager::Instance();
    if (!manager) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const ActiveArtifact& a : manager->activeArtifacts)
        list.push_back(
            {{"id", a.id}, {"class", ToString(a.artifactRank)}, {"name", a.artifactName}, {"level", a.level}});
    return list;
}

// The factors are not alike at rest: after UpdateMultiplier with nothing owned, criticalChance is
// 0 and the others are 1.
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
    // Written in its text form, not as a JSON number.
    return page->rollCost.ToString();
}

// Register and Unregister pass this same table, which has static storage and so stays valid
// between the two calls.
constexpr StateDump::NamedSection kSections[] = {
    {"artifacts", Artifacts}, {"artifactFactors", Factors}, {"highestLevel", HighestLevel}, {"rollCost", RollCost}};

}  // namespace

void ArtifactDump::Register() { StateDump::AddSections(kSections); }

void ArtifactDump::Unregister() { StateDump::RemoveSections(kSections); }

}  // namespace ulvo
