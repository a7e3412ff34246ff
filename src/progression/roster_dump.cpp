/*
 * Turns the live roster and the barrack cards into two JSON arrays for the state dump. Each
 * section function looks up its singleton afresh on every call, so nothing is cached between
 * dumps. A missing singleton gives an empty array, not null, and handles that no longer resolve
 * are skipped, so an array can be shorter than the list it came from.
 */
#include "progression/roster_dump.h"

#include <nlohmann/json.hpp>

#include "battle/hero_actor.h"
#include "platform/core/game_object.h"
#include "platform/core/state_dump.h"
#include "progression/resource_manager.h"
#include "ui/barrack_card_hero.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

nlohmann::json Heroes() {
    nlohmann::json list = nlohmann::json::array();
    ResourceManager* registry = ResourceManager::Instance();
    if (!registry) return list;
    for (const Handle<HeroActor>& handle : registry->activeVarnHeroList) {
        const HeroActor* hero = handle.Get();
        if (!hero) continue;
        // "active" is false for a hero under a switched-off parent too. Both damage values go out
        // as ToString text, so a reader has to parse them before comparing sizes.
        list.push_back({{"id", hero->properties.id},
                        {"rarity", std::string(ToString(hero->properties.rarity))},
                        {"name", hero->properties.heroName},
                        {"level", hero->level},
                        {"shards", hero->shards},
                        {"starRating", hero->starRating},
                        {"active", hero->gameObject()->activeInHierarchy()},
                        {"damage", hero->Damage().ToString()},
                        {"damageDealt", hero->damageDealt.ToString()}});
    }
    return list;
}

nlohmann::json Barracks() {
    nlohmann::json list = nlohmann::json::array();
    UIManager* ui = UIManager::Instance();
    if (!ui) return list;
    for (const Handle<BarrackCard_Hero>& handle : ui->barrackCardList) {
        const BarrackCard_Hero* card = handle.Get();
        if (!card) continue;
        list.push_back({{"id", card->id},
                        {"rarity", std::string(ToString(card->rarity))},
                        {"unlocked", card->IsUnlocked()},
                        {"shards", card->shards},
                        {"stars", card->GetStar()}});
    }
    return list;
}

// Register and Unregister share this table, so a section added here is also removed without a
// second list to keep in step.
constexpr StateDump::NamedSection kSections[] = {{"heroes", Heroes}, {"barracks", Barracks}};

}  // namespace

void RosterDump::Register() { StateDump::AddSections(kSections); }

void RosterDump::Unregister() { StateDump::RemoveSections(kSections); }

}  // namespace ulvo
