// The cards of the menu pages, made for the UI manager: owned heroes, barracks, dungeons,
// artifacts and shop items (in their rows), each appended to the manager's list of its kind; and
// the hero cards found again by hero.
#pragma once

#include <cstdint>
#include <vector>

#include "model/hero_rarity.h"
#include "platform/core/object.h"

namespace ulvo {

class ArtifactCard_Artifact;
class BarrackCard_Hero;
class DungeonCard_Dungeon;
class ShopLayout_Shop;
class UIManager;
class UnlockedCard_Hero;
struct Artifact;
struct Dungeon;
struct ShopItem;
struct VARNHero;

class CardFactory {
public:
    // Makes the cards of ui's pages into ui's lists. A card's set-up task is hosted by ui: its page
    // may be hidden, and a hidden object hosts no task.
    explicit CardFactory(UIManager& ui) : ui_(ui) {}

    // The owned-hero card of a roster hero, named after the hero; the page's count follows.
    UnlockedCard_Hero* AddHero(const VARNHero& hero, int32_t level) const;
    // The barracks card of a definition, owned (with its stars and shards) or not.
    BarrackCard_Hero* AddBarrack(const VARNHero& hero) const;
    // The card of a dungeon, named "Dungeon<id>", with its daily entries.
    DungeonCard_Dungeon* AddDungeon(const Dungeon& dungeon) const;
    // The card of an acquired artifact, set up for level.
    ArtifactCard_Artifact* AddArtifact(const Artifact& artifact, int32_t level) const;
    // An item card in the first free slot (a new row when every row is full); then every row
    // hides its empty slots.
    void AddShopItem(const ShopItem& item) const;
    // A new empty shop row.
    ShopLayout_Shop* AddShopRow() const;
    // The first row with a free slot, or a new row.
    ShopLayout_Shop* FreeShopRow() const;
    // Every row hides its empty slots, in list order.
    void RefreshShopRows() const;

    // The first card of this id and rarity in a list; none (a debug line unless the list is empty).
    static UnlockedCard_Hero* FindHero(const std::vector<Handle<UnlockedCard_Hero>>& cards, int32_t id,
                                       HeroRarity rarity);
    static BarrackCard_Hero* FindBarrack(const std::vector<Handle<BarrackCard_Hero>>& cards, int32_t id,
                                         HeroRarity rarity);

private:
    UIManager& ui_;
};

}  // namespace ulvo
