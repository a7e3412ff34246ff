// GameTemplates: what the content check asks of the game about the templates it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/hero_rarity.h"
#include "model/pool.h"

namespace ulvo {

class GameObject;

// A template folder that the game loads whole.
struct TemplateFolder {
    std::string_view folder;
    std::string_view whenEmpty;  // the problem when it holds no template; empty: it may be empty
};

// The content check reads the game's templates: which folders it loads, how it names its summoned
// heroes' battle templates, and the components of its scene and sceneries that the rules look at.
// Those types live in the game layer, which content/ does not see; so the game layer installs one
// GameTemplates before main runs (progression/game_templates_wiring.cpp), as components register.
// A hook left empty answers nothing and its rule checks nothing. The names must outlive the
// installation (string literals and constants).
struct GameTemplates {
    std::vector<TemplateFolder> folders;    // loaded whole, in this order
    std::vector<std::string_view> singles;  // loaded by path
    // The generators the game looks up by name.
    std::vector<std::string_view> namedGenerators;
    // The summoned heroes' battle templates, and the id and rarity their names carry.
    std::string_view heroFolder;
    std::optional<int32_t> (*heroIdOf)(std::string_view templateName) = nullptr;
    std::optional<HeroRarity> (*heroRarityOf)(std::string_view templateName) = nullptr;
    // The pools that the game scene's registry declares; nullptr when the scene has no registry.
    const std::vector<Pool>* (*poolsOf)(const GameObject& scene) = nullptr;
    // The sceneries, and whether one is a dungeon's; nothing when it does not say what it is.
    std::string_view sceneryFolder;
    std::optional<bool> (*isDungeonScenery)(const GameObject& scenery) = nullptr;

    // Replaces the installed description.
    static void Install(GameTemplates templates);
    // The installed description; an empty one before any is installed.
    static const GameTemplates& Installed();
};

}  // namespace ulvo
