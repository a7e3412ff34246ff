/*
 * Keeps the heroes a player owns, each as a HeroActor in the registry's list. Grant and Restore
 * are the two ways in, and both create a new hero through BringIntoRoster. Before a hero is owned
 * its shards are counted on the barracks card; afterwards the actor holds the count and the card
 * displays it. Level 0 means owned but not yet summoned, so such a hero is in the list while its
 * object is inactive.
 */
#include "progression/hero_roster.h"

#include <limits>

#include <fmt/format.h>

#include "battle/hero_actor.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "progression/resource_manager.h"
#include "ui/barrack_card_hero.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// Shard counts never wrap around, however many arrive.
int32_t AddShards(int32_t held, int32_t granted) {
    // Added in 64 bits and then capped: 2147483600 held plus 100 granted gives 2147483647. Only
    // the upper end is capped, so callers must not pass a negative grant.
    const int64_t sum = int64_t{held} + granted;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

BarrackCard_Hero* BarrackCard(int32_t id, HeroRarity rarity) {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetBarrackHeroCard(id, rarity) : nullptr;
}

// Normal, and any value outside the enum's names, falls through to the normal list.
const std::vector<TemplateRef>& TemplatesOf(const ResourceManager& registry, HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::Rare: return registry.rareVarnHeroList;
        case HeroRarity::Legendary: return registry.legendaryVarnHeroList;
        case HeroRarity::Normal: break;
    }
    return registry.normalVarnHeroList;
}

// The rarity selects the list and the id is read from each template's name, so a template is found
// only if its name carries the right id. The first match wins.
TemplateRef BattleTemplate(const ResourceManager& registry, int32_t id, HeroRarity rarity) {
    for (const TemplateRef& t : TemplatesOf(registry, rarity))
        if (ResourceManager::HeroIdFromTemplateName(t->name()) == id) return t;
    return nullptr;
}

std::string Describe(int32_t id, HeroRarity rarity) { return fmt::format("{} {}", id, ToString(rarity)); }

}  // namespace

// Id and rarity together identify a hero; the same id may exist in another rarity. Handles whose
// actor is gone are skipped.
HeroActor* HeroRoster::Find(const ResourceManager& registry, int32_t id, HeroRarity rarity) {
    for (const Handle<HeroActor>& h : registry.activeVarnHeroList)
        if (HeroActor* actor = h.Get())
            if (actor->properties.id == id && actor->properties.rarity == rarity) return actor;
    return nullptr;
}

HeroActor* HeroRoster::PickRandom(const ResourceManager& registry) {
    const std::vector<Handle<HeroActor>>& heroes = registry.activeVarnHeroList;
    if (heroes.empty()) return nullptr;
    // The upper bound has to be exclusive for the index to be valid: three heroes give 0, 1 or 2.
    // Unsummoned heroes take part in the draw, and a handle whose actor is gone yields null.
    return heroes[static_cast<size_t>(Random::Range(0, static_cast<int>(heroes.size())))].Get();
}

void HeroRoster::Grant(ResourceManager& registry, int32_t id, HeroRarity rarity, int32_t level, int32_t shard) {
    const VARNHero* definition = registry.GetRawVARNHero(id, rarity);
    if (!definition) {
        LLogger::D(fmt::format("No hero {} to grant shards to; the grant is ignored", Describe(id, rarity)));
        return;
    }
    if (shard < 0) {
        LLogger::W(fmt::format("A grant of {} shards of hero {} is ignored", shard, Describe(id, rarity)));
        return;
    }
    // Past this point the grant is at least 1.
    const int32_t granted = shard == 0 ? 1 : shard;
    BarrackCard_Hero* card = BarrackCard(id, rarity);
    if (HeroActor* owned = registry.GetVARNHero(id, rarity)) {
        owned->shards = AddShards(owned->shards, granted);
        if (card) card->ChangeShardText(owned->shards);
        return;
    }
    // Shards of a hero not yet owned are stored on the card alone, so without a card there is
    // nowhere to count them.
    if (!card) return;
    // The test below reads card->shards again, so it relies on ChangeShardText storing the count
    // as well as showing it.
    card->ChangeShardText(AddShards(card->shards, granted));
    if (card->shards < BarrackCard_Hero::UNLOCK_SHARDS) return;
    // The surplus carries over: with an unlock price of 10, a card at 7 that is granted 5 reaches
    // 12, and the hero starts with 2 shards.
    card->shards -= BarrackCard_Hero::UNLOCK_SHARDS;
    // Level is clamped here, whereas Restore rejects one above the maximum. The false keeps the
    // new hero inactive whatever its level.
    BringIntoRoster(registry, *definition, std::clamp(level, 0, HeroActor::MAX_LEVEL), card->shards, false);
}

void HeroRoster::Restore(ResourceManager& registry, int32_t id, HeroRarity rarity, int32_t level, int32_t shard) {
    const VARNHero* definition = registry.GetRawVARNHero(id, rarity);
    if (!definition) {
        LLogger::W(fmt::format("Stored hero {} has no definition; skipped", Describe(id, rarity)));
        return;
    }
    if (level > HeroActor::MAX_LEVEL) {
        LLogger::W(fmt::format("Stored hero {} has level {}, above {}; damaged data skipped", Describe(id, rarity),
                               level, HeroActor::MAX_LEVEL));
        return;
    }
    // Runs after the upper check, so from here level lies between 0 and MAX_LEVEL and shard is not
    // negative.
    level = std::max(level, 0);
    shard = std::max(shard, 0);
    // Stored data naming an owned hero twice updates it rather than making a second copy.
    if (HeroActor* owned = registry.GetVARNHero(id, rarity)) {
        // The actor is updated before its cards, so that the refresh comes after the new values
        // are in place.
        owned->level = level;
        owned->shards = shard;
        owned->gameObject()->SetActive(level > 0);
        if (UIManager* ui = UIManager::Instance())
            if (UnlockedCard_Hero* heroCard = ui->GetVARNHeroCard(id, rarity)) heroCard->Refresh();
        if (BarrackCard_Hero* card = BarrackCard(id, rarity)) card->ChangeShardText(shard);
        return;
    }
    BringIntoRoster(registry, *definition, level, shard, level > 0);
}

// Both failures return before the list or the UI is touched, so a hero that cannot be built leaves
// the roster as it was.
HeroActor* HeroRoster::BringIntoRoster(ResourceManager& registry, const VARNHero& definition, int32_t level,
                                       int32_t shards, bool active) {
    const TemplateRef tpl = BattleTemplate(registry, definition.id, definition.rarity);
    if (!tpl) {
        LLogger::E(fmt::format("Hero {} has no battle template", Describe(definition.id, definition.rarity)));
        return nullptr;
    }
    GameObject* object = tpl->Instantiate(registry.heroParent.Get());
    HeroActor* actor = object->GetComponent<HeroActor>();
    if (!actor) {
        // The copy is already in the scene at this point and would stay there without a hero.
        Destroy(object);
        LLogger::E(
            fmt::format("The battle template of hero {} has no HeroActor", Describe(definition.id, definition.rarity)));
        return nullptr;
    }
    // Inactive first, so that the hero neither attacks nor moves before it is ready.
    object->SetActive(false);
    actor->properties = definition;
    actor->Init(level, shards);
    registry.activeVarnHeroList.push_back(actor);
    object->name = definition.heroName;
    const Vector3& at = definition.fixedPos;
    object->transform.SetPosition({at.x, at.y, at.z});
    // The battle art faces right, toward the monster at x = 0: only a hero standing right of it
    // turns round to face it.
    if (at.x > 0) {
        // Negating x alone mirrors the art and keeps its size: a scale of (2, 2, 1) becomes (-2,
        // 2, 1).
        const Vec3 scale = object->transform.localScale();
        object->transform.SetLocalScale({-scale.x, scale.y, scale.z});
    }
    UIManager* ui = UIManager::Instance();
    if (ui) ui->AddVARNHeroesCard(definition, level);
    // Comes after properties, level, position and facing are set, so a hero entering battle starts
    // complete.
    object->SetActive(active);
    if (BarrackCard_Hero* card = BarrackCard(definition.id, definition.rarity)) {
        card->Unlock();
        card->ChangeShardText(actor->shards);
    }
    return actor;
}

void HeroRoster::Reset(ResourceManager& registry) {
    for (const Handle<HeroActor>& h : registry.activeVarnHeroList) {
        HeroActor* actor = h.Get();
        // Skipping level 0 matters because setting it to 1 would mark a hero that was never
        // summoned as summoned. Shards and the active state are left alone for all heroes.
        if (!actor || actor->level == 0) continue;
        actor->level = 1;
        if (UIManager* ui = UIManager::Instance())
            if (UnlockedCard_Hero* card = ui->GetVARNHeroCard(actor->properties.id, actor->properties.rarity))
                card->Refresh();
    }
}

}  // namespace ulvo
