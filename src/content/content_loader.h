// ContentLoader: reads the shipped content definitions (JSON) from the resource store.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/artifact.h"
#include "model/auto_hero_properties.h"
#include "model/capsule_table.h"
#include "model/dungeon.h"
#include "model/quest_stage.h"
#include "model/shop_item.h"
#include "model/varn_hero.h"
#include "numbers/generator.h"
#include "numbers/ownership_multiplier.h"
#include "platform/store/resource_store.h"

namespace ulvo {

// Every definition kind, each list in the store's file-name order.
struct ContentSet {
    std::vector<Generator> generators;
    std::vector<OwnershipMultiplier> ownershipMultipliers;
    std::vector<AutoHeroProperties> autoHeroes;
    std::vector<VARNHero> varnHeroes;
    std::vector<Artifact> artifacts;
    std::vector<QuestStage> quests;
    std::vector<ShopItem> shopItems;
    std::vector<Dungeon> dungeons;
    std::vector<CapsuleTable> capsuleTables;
};

// One definition per file; the field names are the record's. Enumerations are written by member
// name ("Legendary", "CLASS_S") or by stored number. A bad or unknown field is logged as an error
// with the file and the field and the definition keeps that field's default, except that an
// amount text that is not a decimal integer is kept as written, so the formulas that parse it
// fail. A file that is not a JSON object is logged and skipped. Every problem is also kept in
// Problems(), in the logged wording without the log prefix. The names and cross-references
// between definitions are the content check's (content_check.h).
class ContentLoader {
public:
    // Resource-store folders of the kinds.
    static constexpr std::string_view GENERATOR_PATH = "Generators";
    static constexpr std::string_view OWNERSHIP_MULTIPLIER_PATH = "OwnershipMultipliers";
    static constexpr std::string_view AUTO_HERO_PROPERTIES_PATH = "AutoHeroes";
    static constexpr std::string_view VARN_HERO_PATH = "VARNHeroScriptables";
    static constexpr std::string_view ARTIFACT_PATH = "Artifacts";
    static constexpr std::string_view QUEST_PATH = "Quests";
    static constexpr std::string_view SHOP_ITEM_PATH = "ShopItems";
    static constexpr std::string_view DUNGEON_PATH = "Dungeons";
    static constexpr std::string_view CAPSULE_TABLE_PATH = "CapsuleTables";

    // The store must outlive the loader.
    explicit ContentLoader(const ResourceStore& store);

    std::vector<Generator> LoadGenerators(std::string_view folder = GENERATOR_PATH);
    std::vector<OwnershipMultiplier> LoadOwnershipMultipliers(std::string_view folder = OWNERSHIP_MULTIPLIER_PATH);
    std::vector<AutoHeroProperties> LoadAutoHeroes(std::string_view folder = AUTO_HERO_PROPERTIES_PATH);
    std::vector<VARNHero> LoadVARNHeroes(std::string_view folder = VARN_HERO_PATH);
    std::vector<Artifact> LoadArtifacts(std::string_view folder = ARTIFACT_PATH);
    std::vector<QuestStage> LoadQuests(std::string_view folder = QUEST_PATH);
    std::vector<ShopItem> LoadShopItems(std::string_view folder = SHOP_ITEM_PATH);
    std::vector<Dungeon> LoadDungeons(std::string_view folder = DUNGEON_PATH);
    std::vector<CapsuleTable> LoadCapsuleTables(std::string_view folder = CAPSULE_TABLE_PATH);
    // The table of that name, or nothing.
    static const CapsuleTable* FindCapsuleTable(const std::vector<CapsuleTable>& tables, std::string_view name);

    // Every kind from its folder, with the ownership lists attached to the generators.
    ContentSet LoadAll();

    // Problems found so far, oldest first.
    const std::vector<std::string>& Problems() const { return problems_; }
    // The file of each definition last loaded from folder, parallel to the returned list.
    const std::vector<std::string>& FilesOf(std::string_view folder) const;

    // Sets each generator's ownershipMultiplier to the multiplierList of the first ownership
    // definition of the same name; generators without one keep their list.
    static void AttachOwnershipMultipliers(std::vector<Generator>& generators,
                                           const std::vector<OwnershipMultiplier>& ownership);

private:
    template <typename T, typename Read>
    std::vector<T> LoadKind(std::string_view folder, Read read);

    const ResourceStore& store_;
    std::vector<std::string> problems_;
    std::map<std::string, std::vector<std::string>, std::less<>> files_;
};

}  // namespace ulvo
