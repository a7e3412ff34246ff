/*
 * Offers the battle's state as named JSON sections of the state dump. Register adds one reader for
 * each section, and a reader looks up the game manager only when it is called, so it reports the
 * values of that moment, or null without a game. The section names are kept in one shared list,
 * which Unregister uses to take them out again.
 */
#include "battle/battle_dump.h"

#include <nlohmann/json.hpp>

#include "battle/coin.h"
#include "battle/game_manager.h"
#include "persistence/ledger.h"
#include "platform/core/state_dump.h"

#include <string>
#include <vector>

namespace ulvo {
namespace {

// The sections added so far, so that they can be taken out again.
std::vector<std::string>& Added() {
    // Built on the first call, so it does not depend on the order in which files initialise their
    // globals.
    static std::vector<std::string> names;
    return names;
}

// Adds a section that reads the game manager, or null while there is none.
template <typename Read>
void Section(const char* name, Read read) {
    Added().emplace_back(name);
    // The reader is captured by value because the dump keeps this function after Section has
    // returned.
    StateDump::AddSection(name, [read]() -> nlohmann::json {
        GameManager* game = GameManager::Instance();
        return game ? read(*game) : nlohmann::json(nullptr);
    });
}

// The member pointer lets one function serve several text fields of the profile. The gold text is
// settled before the read, whichever field is asked for; without a profile the result is null.
nlohmann::json ProfileText(const GameManager& g, std::string PlayerProfile::*field) {
    Ledger::SettleGoldText();
    return g.playerData ? nlohmann::json((*g.playerData).*field) : nlohmann::json(nullptr);
}

}  // namespace

void BattleDump::Register() {
    Section("level", [](GameManager& g) { return nlohmann::json(g.level); });
    Section("enemiesKilled", [](GameManager& g) { return nlohmann::json(g.enemiesKilled); });
    Section("enemiesRequired", [](GameManager& g) { return nlohmann::json(g.enemiesRequired); });
    Section("bossSession", [](GameManager& g) { return nlohmann::json(std::string(ToString(g.bossSession))); });
    Section("bossTime", [](GameManager& g) { return nlohmann::json(g.bossTime); });
    Section("bossStart", [](GameManager& g) { return nlohmann::json(g.bossStart); });
    Section("money", [](GameManager& g) { return ProfileText(g, &PlayerProfile::money); });
    Section("diamond", [](GameManager& g) { return ProfileText(g, &PlayerProfile::diamond); });
    Section("prestigePoints", [](GameManager& g) { return ProfileText(g, &PlayerProfile::prestigePoints); });
    // The return type is spelled out because it cannot be deduced from a null in one branch and a
    // braced list in the other.
    Section("hero", [](GameManager& g) -> nlohmann::json {
        if (!g.playerHero) return nullptr;
        const Hero& h = *g.playerHero;
        return {{"slashMastery", h.slashMastery}, {"criticalMastery", h.criticalMastery},
                {"luckMastery", h.luckMastery},   {"damage", h.damage.ToString()},
                {"critChance", h.critChance},     {"critDmgMultiplier", h.critDmgMultiplier}};
    });
    Section("enemy", [](GameManager& g) -> nlohmann::json {
        const Enemy* e = g.currentEnemy.Get();
        if (!e) return nullptr;
        // Hit points go out as text: many JSON readers hold numbers as doubles and would round a
        // whole number such as 9007199254740993.
        return {{"name", e->enemyName},
                {"health", e->health.ToString()},
                {"maxHealth", e->maxHealth.ToString()},
                {"isBoss", e->isBoss}};
    });
    // The count does not come from the manager, yet this section too is null while there is no
    // game.
    Section("coinsInFlight", [](GameManager&) { return nlohmann::json(Coin::InFlight()); });
}

void BattleDump::Unregister() {
    for (const std::string& name : Added()) StateDump::RemoveSection(name);
    // With the list emptied, a second Unregister removes nothing and a new Register starts afresh.
    Added().clear();
}

}  // namespace ulvo
