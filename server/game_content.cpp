/*
 * Builds the server's read-only view of the game's content once, then answers lookups from it.
 * Load runs the content loader over the asset folders and copies out the fields the server uses,
 * joining artifacts to their generators and chests to their capsule tables by name. A missing
 * table or an empty hero list ends the load with an exception, so a caller never gets half-filled
 * content. The lookups scan the lists in order and return pointers into them, valid while the
 * content lives unchanged.
 */
#include "server/game_content.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "content/content_loader.h"
#include "platform/store/asset_roots.h"
#include "platform/store/resource_store.h"

namespace ulvo::server {
namespace {

// A run of other characters becomes one dash, and none is kept at either end: "Ulvo's  Ring!"
// gives "ulvo-s-ring". The casts to unsigned char matter because std::isalnum is undefined for
// negative values.
std::string CodeOf(std::string_view name) {
    std::string code;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!code.empty() && code.back() != '-') {
            code += '-';
        }
    }
    while (!code.empty() && code.back() == '-') code.pop_back();
    return code;
}

// The first match wins among duplicates. The pointer refers into entries, so the vector must
// outlive it.
template <typename Entry, typename Matches>
const Entry* FindFirst(const std::vector<Entry>& entries, Matches matches) {
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

GameContent GameContent::Load(const std::vector<std::filesystem::path>& roots) {
    const ResourceStore store(roots);
    ContentLoader loader(store);
    GameContent content;
    const std::string where = roots.empty() ? std::string("?") : roots.front().string();
    int32_t position = 0;
    for (const VARNHero& hero : loader.LoadVARNHeroes()) {
        // The id is the hero's place in the loaded order, so reordering the definitions changes
        // the ids.
        content.heroes_.push_back({++position, hero.slug, hero.heroName, hero.rarity});
    }
    const std::vector<Generator> generators = loader.LoadGenerators();
    for (const Artifact& artifact : loader.LoadArtifacts()) {
        const Generator* generator =
            FindFirst(generators, [&](const Generator& g) { return g.generatorName == artifact.artifactName; });
        // An artifact without a generator of its own name gets a default one instead of failing
        // the load.
        content.artifacts_.push_back({artifact.slugId, artifact.artifactName, CodeOf(artifact.artifactName),
                                      generator ? *generator : Generator{}});
    }
    const std::vector<CapsuleTable> tables = loader.LoadCapsuleTables();
    // Returns a copy, so each chest keeps its own table after the local list is gone.
    const auto tableNamed = [&](std::string_view name) {
        const CapsuleTable* table = ContentLoader::FindCapsuleTable(tables, name);
        if (!table) throw std::runtime_error("no capsule table \"" + std::string(name) + "\" under " + where);
        return *table;
    };
    for (const ShopItem& item : loader.LoadShopItems()) {
        if (item.withDiamond)
            content.chests_.push_back(
                {item.itemId, item.itemName, item.cost, item.draws, tableNamed(item.capsuleTable)});
    }
    for (const QuestStage& quest : loader.LoadQuests())
        content.quests_.push_back({quest.id, quest.requiredLevel, quest.rewardHero});
    for (const Dungeon& dungeon : loader.LoadDungeons())
        content.dungeons_.push_back({dungeon.id, dungeon.startingLevels, dungeon.baseRewards});
    if (content.heroes_.empty()) throw std::runtime_error("no hero definitions under " + where);
    content.advertTable_ = tableNamed(ADVERT_TABLE);
    return content;
}

GameContent GameContent::Installed(const std::filesystem::path& given) {
    return Load(AssetRoots::For("ulvo-server", given));
}

const HeroEntry* GameContent::FindHero(std::string_view slug) const {
    return FindFirst(heroes_, [&](const HeroEntry& h) { return h.slug == slug; });
}

// The id is compared at 64 bits, so a value beyond 32 bits finds nothing instead of being cut down
// to another artifact's id.
const ArtifactEntry* GameContent::FindArtifact(int64_t serverId) const {
    return FindFirst(artifacts_, [&](const ArtifactEntry& a) { return a.serverId == serverId; });
}

const ChestEntry* GameContent::FindChest(int64_t id) const {
    return FindFirst(chests_, [&](const ChestEntry& c) { return c.id == id; });
}

const QuestEntry* GameContent::FindQuest(std::string_view id) const {
    return FindFirst(quests_, [&](const QuestEntry& q) { return q.id == id; });
}

const DungeonEntry* GameContent::FindDungeon(int64_t id) const {
    return FindFirst(dungeons_, [&](const DungeonEntry& d) { return d.id == id; });
}

}  // namespace ulvo::server
