// The content check: loading, then the rules that look across definitions and templates.
#include "content/content_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>

#include "content/game_templates.h"
#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

using Problems = std::vector<std::string>;

const GameTemplates& Game() { return GameTemplates::Installed(); }

std::set<std::string, std::less<>> GeneratorNames(const CheckedContent& c) {
    std::set<std::string, std::less<>> names;
    for (const Generator& g : c.definitions.generators) names.insert(g.generatorName);
    return names;
}

// The generators the game looks up by name (the main hero's page, the skill bar).
void NamedGenerators(const CheckedContent& c, Problems& problems) {
    const auto names = GeneratorNames(c);
    for (std::string_view name : Game().namedGenerators)
        if (!names.contains(name))
            problems.push_back(
                fmt::format("{}: missing generator \"{}\"", c.FolderShown(ContentLoader::GENERATOR_PATH), name));
}

// The main hero's damage multiplier comes from the "Hero" ownership steps.
void HeroOwnership(const CheckedContent& c, Problems& problems) {
    for (const OwnershipMultiplier& o : c.definitions.ownershipMultipliers)
        if (o.generatorName == "Hero") return;
    problems.push_back(fmt::format("{}: missing ownership multiplier \"Hero\"",
                                   c.FolderShown(ContentLoader::OWNERSHIP_MULTIPLIER_PATH)));
}

// Reports each definition of folder's list whose name field names no generator.
template <typename Definition>
void NeedGenerators(const CheckedContent& c, std::string_view folder, const std::vector<Definition>& list,
                    std::string_view field, std::string Definition::*name, Problems& problems) {
    const auto names = GeneratorNames(c);
    for (size_t i = 0; i < list.size(); ++i)
        if (!names.contains(list[i].*name))
            problems.push_back(fmt::format("{}: field \"{}\": no generator named \"{}\" in {}", c.FileOf(folder, i),
                                           field, list[i].*name, ContentLoader::GENERATOR_PATH));
}

// Every summoned hero and every artifact is priced by the generator of its name.
void DefinitionGenerators(const CheckedContent& c, Problems& problems) {
    NeedGenerators(c, ContentLoader::VARN_HERO_PATH, c.definitions.varnHeroes, "heroName", &VARNHero::heroName,
                   problems);
    NeedGenerators(c, ContentLoader::ARTIFACT_PATH, c.definitions.artifacts, "artifactName", &Artifact::artifactName,
                   problems);
}

// Random draws need something to draw from.
void ListsThatMustNotBeEmpty(const CheckedContent& c, Problems& problems) {
    for (const TemplateFolder& f : Game().folders)
        if (!f.whenEmpty.empty() && c.TemplatesIn(f.folder).empty())
            problems.push_back(fmt::format("{}: {}", c.FolderShown(f.folder), f.whenEmpty));
    if (c.definitions.artifacts.empty())
        problems.push_back(fmt::format("{}: no artifact definition", c.FolderShown(ContentLoader::ARTIFACT_PATH)));
}

// The registry reads a hero's id and rarity from its battle template's name.
void HeroTemplateNames(const CheckedContent& c, Problems& problems) {
    if (!Game().heroIdOf) return;
    for (const TemplateRef& t : c.TemplatesIn(Game().heroFolder))
        if (!Game().heroIdOf(t->name()))
            problems.push_back(
                fmt::format("{}: hero template name \"{}\" does not reduce to a decimal id", c.FileOf(*t), t->name()));
}

// A hero unlocked without a battle template of its id and rarity would take the unlocking shards
// and bring no hero.
void HeroBattleTemplates(const CheckedContent& c, Problems& problems) {
    const GameTemplates& game = Game();
    if (!game.heroIdOf || !game.heroRarityOf) return;
    const auto& templates = c.TemplatesIn(game.heroFolder);
    const auto& heroes = c.definitions.varnHeroes;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const bool found = std::any_of(templates.begin(), templates.end(), [&](const TemplateRef& t) {
            return game.heroIdOf(t->name()) == heroes[i].id && game.heroRarityOf(t->name()) == heroes[i].rarity;
        });
        if (!found)
            problems.push_back(fmt::format("{}: no battle template of id {} and rarity {} in {}",
                                           c.FileOf(ContentLoader::VARN_HERO_PATH, i), heroes[i].id,
                                           ToString(heroes[i].rarity), game.heroFolder));
    }
}

// The pools that the scene's registry declares: unique tags, templates that exist.
void PoolDeclarations(const CheckedContent& c, Problems& problems) {
    const std::vector<Pool>* pools = c.gameScene && Game().poolsOf ? Game().poolsOf(c.gameScene->prototype()) : nullptr;
    if (!pools) return;
    std::set<std::string, std::less<>> tags;
    for (const Pool& pool : *pools) {
        if (!tags.insert(pool.tag).second)
            problems.push_back(fmt::format("{}: pool tag \"{}\" is declared twice", c.FileOf(*c.gameScene), pool.tag));
        if (!c.library->Load(pool.template_))
            problems.push_back(fmt::format("{}: pool \"{}\": template {} is missing or broken", c.FileOf(*c.gameScene),
                                           pool.tag, pool.template_));
    }
}

// Every scenery names itself with a StageInfo, and the stage set is not empty.
void Sceneries(const CheckedContent& c, Problems& problems) {
    const GameTemplates& game = Game();
    if (!game.isDungeonScenery) return;
    bool stageScenery = false;
    for (const TemplateRef& t : c.TemplatesIn(game.sceneryFolder)) {
        const std::optional<bool> isDungeon = game.isDungeonScenery(t->prototype());
        if (!isDungeon) problems.push_back(fmt::format("{}: no StageInfo component", t->path()));
        stageScenery |= isDungeon && !*isDungeon;
    }
    if (!c.TemplatesIn(game.sceneryFolder).empty() && !stageScenery)
        problems.push_back(fmt::format("{}: no stage scenery (every one is a dungeon's)", game.sceneryFolder));
}

// Dungeon cards are made for ids 1, 2, ... in file order; quests are paid in file order.
void DungeonsAndQuests(const CheckedContent& c, Problems& problems) {
    const auto& dungeons = c.definitions.dungeons;
    for (size_t i = 0; i < dungeons.size(); ++i) {
        const std::string file = c.FileOf(ContentLoader::DUNGEON_PATH, i);
        if (dungeons[i].id != static_cast<int32_t>(i + 1))
            problems.push_back(fmt::format("{}: field \"id\": must be {} (ids run from 1 in file order)", file, i + 1));
        if (dungeons[i].baseRewards < 0)
            problems.push_back(fmt::format("{}: field \"baseRewards\": must not be negative", file));
    }
    const auto& quests = c.definitions.quests;
    for (size_t i = 1; i < quests.size(); ++i)
        if (quests[i].requiredLevel <= quests[i - 1].requiredLevel)
            problems.push_back(fmt::format("{}: field \"requiredLevel\": must be above the previous quest's ({})",
                                           c.FileOf(ContentLoader::QUEST_PATH, i), quests[i - 1].requiredLevel));
}

// The draws the game and the server make with the same definitions: a chest's capsule table and
// its count, a quest's hero.
void DrawsAndRewards(const CheckedContent& c, Problems& problems) {
    const ContentSet& d = c.definitions;
    for (size_t i = 0; i < d.shopItems.size(); ++i) {
        const ShopItem& item = d.shopItems[i];
        if (!item.withDiamond) continue;
        const std::string file = c.FileOf(ContentLoader::SHOP_ITEM_PATH, i);
        if (!ContentLoader::FindCapsuleTable(d.capsuleTables, item.capsuleTable))
            problems.push_back(
                fmt::format("{}: field \"capsuleTable\": no capsule table named \"{}\"", file, item.capsuleTable));
        if (item.draws < 1) problems.push_back(fmt::format("{}: field \"draws\": must be 1 or more", file));
    }
    for (size_t i = 0; i < d.quests.size(); ++i) {
        const std::string& hero = d.quests[i].rewardHero;
        if (!hero.empty() &&
            std::none_of(d.varnHeroes.begin(), d.varnHeroes.end(), [&](const VARNHero& h) { return h.slug == hero; }))
            problems.push_back(fmt::format("{}: field \"rewardHero\": no hero of slug \"{}\"",
                                           c.FileOf(ContentLoader::QUEST_PATH, i), hero));
    }
}

// True when an earlier line already reports field of file (the loader's, for a value it could not read).
bool Reported(const Problems& problems, std::string_view file, std::string_view field) {
    const std::string prefix = fmt::format("{}: field \"{}\"", file, field);
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.starts_with(prefix); });
}

// The ids of one rarity's heroes, given as indices into the hero list sorted by id (ties in file
// order). An id below 1 (or one the loader could not read, which reads as 0) is the one mistake
// reported for its rarity: the gaps it leaves are not mistakes of their own.
void RarityIds(const CheckedContent& c, HeroRarity rarity, const std::vector<size_t>& byId, Problems& problems) {
    const auto& heroes = c.definitions.varnHeroes;
    const auto fileOf = [&](size_t i) { return c.FileOf(ContentLoader::VARN_HERO_PATH, i); };
    if (!byId.empty() && heroes[byId.front()].id < 1) {
        for (size_t i : byId)
            if (heroes[i].id < 1 && !Reported(problems, fileOf(i), "id"))
                problems.push_back(fmt::format("{}: field \"id\": must be 1 or more", fileOf(i)));
        return;
    }
    int32_t last = 0;  // the highest id taken so far
    size_t lastIndex = 0;
    for (size_t i : byId) {
        const int32_t id = heroes[i].id;
        if (id == last) {
            problems.push_back(fmt::format("{}: field \"id\": {} id {} is also the id of {}", fileOf(i),
                                           ToString(rarity), id,
                                           std::filesystem::path(fileOf(lastIndex)).filename().string()));
        } else if (id > last + 1) {
            const std::string skipped =
                id == last + 2 ? fmt::format("{}", last + 1) : fmt::format("{} to {}", last + 1, id - 1);
            problems.push_back(
                fmt::format("{}: field \"id\": {} id {} skips {} (the ids of a rarity run 1, 2, 3... without a gap)",
                            fileOf(i), ToString(rarity), id, skipped));
        }
        if (id != last) lastIndex = i;
        last = id;
    }
}

// A drawn rarity picks one of its heroes by an id from 1 to the rarity's count, so the ids of each
// rarity run 1, 2, 3... : a gap or a repeated id would leave a draw with no hero.
void HeroIdsWithoutGaps(const CheckedContent& c, Problems& problems) {
    const auto& heroes = c.definitions.varnHeroes;
    std::map<HeroRarity, std::vector<size_t>> byRarity;
    for (size_t i = 0; i < heroes.size(); ++i) byRarity[heroes[i].rarity].push_back(i);
    for (auto& [rarity, indices] : byRarity) {
        std::stable_sort(indices.begin(), indices.end(),
                         [&](size_t a, size_t b) { return heroes[a].id < heroes[b].id; });
        RarityIds(c, rarity, indices, problems);
    }
}

// Reports each definition of folder's list whose picture field names no picture. An empty one is
// the loader's to report (a missing field) or shows nothing on purpose.
template <typename Definition>
void NeedPictures(const CheckedContent& c, std::string_view folder, const std::vector<Definition>& list,
                  std::string_view field, std::string Definition::*picture, Problems& problems) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& path = list[i].*picture;
        if (!path.empty() && !c.store->Find(path, AssetKind::Picture))
            problems.push_back(fmt::format("{}: field \"{}\": no picture \"{}\" (an .svg or .png file)",
                                           c.FileOf(folder, i), field, path));
    }
}

// The pictures that cards and the gacha result show; a missing one would leave a blank card.
void Pictures(const CheckedContent& c, Problems& problems) {
    const ContentSet& d = c.definitions;
    NeedPictures(c, ContentLoader::VARN_HERO_PATH, d.varnHeroes, "heroSprite", &VARNHero::heroSprite, problems);
    NeedPictures(c, ContentLoader::VARN_HERO_PATH, d.varnHeroes, "shardSprite", &VARNHero::shardSprite, problems);
    NeedPictures(c, ContentLoader::ARTIFACT_PATH, d.artifacts, "sprite", &Artifact::sprite, problems);
    NeedPictures(c, ContentLoader::SHOP_ITEM_PATH, d.shopItems, "thumbnail", &ShopItem::thumbnail, problems);
    NeedPictures(c, ContentLoader::DUNGEON_PATH, d.dungeons, "thumbnail", &Dungeon::thumbnail, problems);
}

// The checks across the loaded content, in the order their problems are listed. A new check is a
// function above and a row here.
using Rule = void (*)(const CheckedContent&, Problems&);
constexpr Rule RULES[] = {NamedGenerators,   HeroOwnership,       DefinitionGenerators, ListsThatMustNotBeEmpty,
                          HeroTemplateNames, HeroBattleTemplates, PoolDeclarations,     Sceneries,
                          DungeonsAndQuests, DrawsAndRewards,     HeroIdsWithoutGaps,   Pictures};

CheckedContent Load(const ResourceStore& store, TemplateLibrary& library, Problems& problems) {
    CheckedContent content;
    content.library = &library;
    content.store = &store;
    ContentLoader loader(store);
    content.definitions = loader.LoadAll();
    problems.insert(problems.end(), loader.Problems().begin(), loader.Problems().end());
    for (std::string_view folder :
         {ContentLoader::GENERATOR_PATH, ContentLoader::OWNERSHIP_MULTIPLIER_PATH,
          ContentLoader::AUTO_HERO_PROPERTIES_PATH, ContentLoader::VARN_HERO_PATH, ContentLoader::ARTIFACT_PATH,
          ContentLoader::QUEST_PATH, ContentLoader::SHOP_ITEM_PATH, ContentLoader::DUNGEON_PATH})
        content.definitionFiles.emplace(folder, loader.FilesOf(folder));

    const size_t before = library.Problems().size();
    for (const TemplateFolder& f : Game().folders) content.templateFolders.emplace(f.folder, library.LoadAll(f.folder));
    for (std::string_view path : Game().singles)
        if (!library.Load(path) && library.Problems().size() == before)
            problems.push_back(fmt::format("{}: missing template {}", content.FolderShown(""), path));
    content.gameScene = library.Load(ContentCheck::GAME_SCENE_PATH);
    problems.insert(problems.end(), library.Problems().begin() + static_cast<std::ptrdiff_t>(before),
                    library.Problems().end());
    if (!content.gameScene && !store.Find(ContentCheck::GAME_SCENE_PATH, AssetKind::Template))
        problems.push_back(
            fmt::format("{}: missing template {}", content.FolderShown(""), ContentCheck::GAME_SCENE_PATH));
    return content;
}

// Error lines that the readers log while the check loads. They are part of the report, so the
// ones it already holds are not printed twice; the rest (a reader that only logs) join it.
class LoggedErrors {
public:
    LoggedErrors() {
        previous_ = PlatformLog::SetSink([this](LogSeverity severity, std::string_view text) {
            if (severity == LogSeverity::Error) lines_.emplace_back(text);
            else previous_(severity, text);
        });
    }
    ~LoggedErrors() { PlatformLog::SetSink(previous_); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    void AddUnreported(Problems& problems) const {
        const size_t reported = problems.size();
        for (const std::string& line : lines_) {
            bool known = false;
            for (size_t i = 0; i < reported && !known; ++i) known = line.find(problems[i]) != std::string::npos;
            if (!known) problems.push_back(line);
        }
    }

private:
    PlatformLog::Sink previous_;
    std::vector<std::string> lines_;
};

// Each line once, in the order first found: a broken template reached from several places is one mistake.
Problems Unique(const Problems& problems) {
    std::set<std::string_view> seen;
    Problems unique;
    for (const std::string& p : problems)
        if (seen.insert(p).second) unique.push_back(p);
    return unique;
}

}  // namespace

std::string CheckedContent::FileOf(std::string_view folder, size_t index) const {
    const auto it = definitionFiles.find(folder);
    return it != definitionFiles.end() && index < it->second.size() ? it->second[index] : std::string(folder);
}

const std::vector<TemplateRef>& CheckedContent::TemplatesIn(std::string_view folder) const {
    static const std::vector<TemplateRef> none;
    const auto it = templateFolders.find(folder);
    return it == templateFolders.end() ? none : it->second;
}

std::string CheckedContent::FolderShown(std::string_view folder) const {
    return ResourceStore::Shown((store->Root() / std::string(folder)).lexically_normal());
}

std::string CheckedContent::FileOf(const ObjectTemplate& t) const {
    const std::optional<AssetEntry> entry = store->Find(t.path(), AssetKind::Template);
    return entry ? ResourceStore::Shown(entry->file) : t.path();
}

ContentReport ContentCheck::Run(const ResourceStore& store, TemplateLibrary& library) {
    Problems found;
    CheckedContent content;
    {
        const LoggedErrors logged;
        content = Load(store, library, found);
        for (Rule rule : RULES) rule(content, found);
        logged.AddUnreported(found);
    }
    return {std::move(content.definitions), Unique(found)};
}

}  // namespace ulvo
