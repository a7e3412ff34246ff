/*
 * Builds the menu's cards: each is instantiated from a layout under its page, has its set-up task
 * started on the UI manager and is appended to the manager's list of its kind. Hero, barracks and
 * dungeon layouts are loaded by path, while artifact and shop cards come from templates the
 * manager holds. If the page, template or card component is missing, nothing is listed. Shop items
 * take one more step: a row with room is found or added, the item goes into its slot, and the rows
 * are then checked again.
 */
#include "ui/card_factory.h"

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "battle/hero_actor.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "progression/resource_manager.h"
#include "ui/artifact_card_artifact.h"
#include "ui/artifact_page.h"
#include "ui/barrack_card_hero.h"
#include "ui/dungeon_card_dungeon.h"
#include "ui/dungeon_page.h"
#include "ui/hero_page.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/shop_item_card_shop.h"
#include "ui/shop_layout_shop.h"
#include "ui/shop_page.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"
#include "util/l_logger.h"

namespace ulvo {

namespace {

// Creates a card of a layout under parent; its component of type T, or null (logged).
template <typename T>
T* CreateCard(std::string_view path, GameObject* parent) {
    TemplateLibrary* templates = TemplateLibrary::Installed();
    TemplateRef tpl = templates ? templates->Load(path) : nullptr;
    // A missing library, template or parent ends here, before anything is created; callers pass a
    // null parent when their page is absent.
    if (!tpl || !parent) {
        LLogger::E(fmt::format("Cannot create a card of {}", path));
        return nullptr;
    }
    GameObject* card = tpl->Instantiate(parent);
    if (T* component = card->GetComponent<T>()) return component;
    // The object already hangs under parent at this point, so without this it would stay on the
    // page as a card that no list holds.
    Destroy(card);
    LLogger::E(fmt::format("{} is not a card of the expected kind", path));
    return nullptr;
}

// Linear search in list order. Handles whose card is gone are skipped, and a list holding only
// such handles still logs the missing line, unlike an empty one.
template <typename Card>
Card* FindCard(const std::vector<Handle<Card>>& cards, int32_t id, HeroRarity rarity, std::string_view missing) {
    if (cards.empty()) return nullptr;
    for (const Handle<Card>& handle : cards) {
        Card* card = handle.Get();
        if (card && card->Shows(id, rarity)) return card;
    }
    LLogger::D(missing);
    return nullptr;
}

// Null when the menu or its hero page is absent; AddHero and AddBarrack turn that into a null
// parent, which CreateCard refuses.
HeroPage* HeroPageOf(const UIManager& ui) {
    InGameUI_Bottom* menu = ui.gameMenu.Get();
    return menu ? menu->heroPage.Get() : nullptr;
}

}  // namespace

UnlockedCard_Hero* CardFactory::AddHero(const VARNHero& hero, int32_t level) const {
    HeroPage* page = HeroPageOf(ui_);
    UnlockedCard_Hero* card =
        CreateCard<UnlockedCard_Hero>(UIManager::HERO_CARD_PATH, page ? page->heroListParent.Get() : nullptr);
    if (!card) return nullptr;
    card->gameObject()->name = hero.heroName;  // scripts reach a card by its hero's name
    ui_.StartTask(card->Init(hero, level));
    ui_.varnHeroCardList.push_back(card);
    // The count is the list's size, so this has to follow the push_back: the first card shows 1.
    if (page) page->ShowOwnedCount(static_cast<int>(ui_.varnHeroCardList.size()));
    return card;
}

BarrackCard_Hero* CardFactory::AddBarrack(const VARNHero& hero) const {
    HeroPage* page = HeroPageOf(ui_);
    BarrackCard_Hero* card =
        CreateCard<BarrackCard_Hero>(UIManager::BARRACK_CARD_PATH, page ? page->barrackListParent.Get() : nullptr);
    if (!card) return nullptr;
    ResourceManager* registry = ResourceManager::Instance();
    // Ownership is looked up once, as the card is made. Without a registry or a matching hero the
    // card starts as not owned, with 0 stars and 0 shards.
    const HeroActor* owned = registry ? registry->GetVARNHero(hero.id, hero.rarity) : nullptr;
    card->gameObject()->name = hero.heroName;
    ui_.StartTask(owned ? card->Init(hero, true, owned->starRating, owned->shards) : card->Init(hero, false, 0, 0));
    ui_.barrackCardList.push_back(card);
    return card;
}

DungeonCard_Dungeon* CardFactory::AddDungeon(const Dungeon& dungeon) const {
    InGameUI_Bottom* menu = ui_.gameMenu.Get();
    DungeonPage* page = menu ? menu->dungeonPage.Get() : nullptr;
    DungeonCard_Dungeon* card =
        CreateCard<DungeonCard_Dungeon>(UIManager::DUNGEON_CARD_PATH, page ? page->contentTransform.Get() : nullptr);
    if (!card) return nullptr;
    card->gameObject()->name = "Dungeon" + std::to_string(dungeon.id);  // scripts reach a card by its id
    // A new card starts with the full DAILY_ENTRIES, whatever an earlier card of the same dungeon
    // had left.
    ui_.StartTask(card->Init(dungeon, DungeonCard_Dungeon::DAILY_ENTRIES));
    ui_.dungeonCardList.push_back(card);
    return card;
}

ArtifactCard_Artifact* CardFactory::AddArtifact(const Artifact& artifact, int32_t level) const {
    InGameUI_Bottom* menu = ui_.gameMenu.Get();
    ArtifactPage* page = menu ? menu->artifactPage.Get() : nullptr;
    if (!ui_.artifactCard || !page) return nullptr;
    GameObject* card = ui_.artifactCard->Instantiate(page->contentTransform.Get());
    ArtifactCard_Artifact* component = card->GetComponent<ArtifactCard_Artifact>();
    if (!component) return nullptr;
    ui_.StartTask(component->Init(artifact, level));
    ui_.artifactCardList.push_back(component);
    return component;
}

void CardFactory::AddShopItem(const ShopItem& item) const {
    ShopLayout_Shop* row = FreeShopRow();
    GameObject* slot = row ? row->GetAvailableSpace() : nullptr;
    if (!slot || !ui_.itemShopCard) return;
    ShopItemCard_Shop* card = ui_.itemShopCard->Instantiate(slot)->GetComponent<ShopItemCard_Shop>();
    if (!card) return;
    ui_.StartTask(card->Init(item));
    ui_.itemShopCardList.push_back(card);
    // Runs after the item sits in its slot, so that the rows are checked with the new card in
    // place.
    RefreshShopRows();
}

ShopLayout_Shop* CardFactory::AddShopRow() const {
    InGameUI_Bottom* menu = ui_.gameMenu.Get();
    ShopPage* page = menu ? menu->shopPage.Get() : nullptr;
    GameObject* content = page ? page->contentTransform.Get() : nullptr;
    if (!content || !ui_.shopLayoutCard) return nullptr;
    ShopLayout_Shop* row = ui_.shopLayoutCard->Instantiate(content)->GetComponent<ShopLayout_Shop>();
    if (row) ui_.shopLayoutCardList.push_back(row);
    return row;
}

ShopLayout_Shop* CardFactory::FreeShopRow() const {
    // Rows fill from the front: with the first full and the second not, the second is returned and
    // none is added. AddShopRow appends to this same list, so it may run only once the loop is
    // over; growing the vector inside it would invalidate the iteration.
    for (const Handle<ShopLayout_Shop>& row : ui_.shopLayoutCardList)
        if (ShopLayout_Shop* r = row.Get(); r && !r->IsFilled()) return r;
    return AddShopRow();
}

void CardFactory::RefreshShopRows() const {
    for (const Handle<ShopLayout_Shop>& row : ui_.shopLayoutCardList)
        if (ShopLayout_Shop* r = row.Get()) r->Check();
}

UnlockedCard_Hero* CardFactory::FindHero(const std::vector<Handle<UnlockedCard_Hero>>& cards, int32_t id,
                                         HeroRarity rarity) {
    return FindCard(cards, id, rarity, "Hero card not found!");
}

BarrackCard_Hero* CardFactory::FindBarrack(const std::vector<Handle<BarrackCard_Hero>>& cards, int32_t id,
                                           HeroRarity rarity) {
    return FindCard(cards, id, rarity, "Barrack card not found!");
}

}  // namespace ulvo
