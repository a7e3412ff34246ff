// Tests of the content loader: the shipped set, bad fields by file and field.
#include "content/content_loader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/platform_log.h"
#include "support/log_capture.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

using testing::LogCapture;

// A throw-away asset folder.
class TempAssets {
public:
    // The process id keeps test processes running side by side apart, and the counter separates
    // several folders within one process.
    TempAssets()
        : root_(fs::temp_directory_path() /
                fs::path("ulvo_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        fs::create_directories(root_);
    }
    // Removes the folder with everything written to it, so a store or loader on this root must not
    // be used after the object is gone.
    ~TempAssets() { fs::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create folders, so those in the path are made first. The
        // stream is a temporary that closes at the end of its statement, and the file is complete
        // when Write returns.
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    const fs::path& Root() const { return root_; }

private:
    // Shared by all instances and raised by each constructor, so it is never reset between tests.
    static inline int counter_ = 0;
    fs::path root_;
};

// Matches substrings, so a needle may be just a file name or the start of a message.
bool Contains(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& l : lines) {
        if (l.find(needle) != std::string::npos) return true;
    }
    return false;
}

TEST(ContentLoaderTest, ShippedContentLoadsWithoutProblemsAndResolvesEveryName) {
    ResourceStore store{fs::path(ULVO_SOURCE_DIR) / "assets"};
    ContentLoader loader(store);
    // Capturing starts before LoadAll, so that a warning or error logged while loading is seen
    // below.
    LogCapture log;
    const ContentSet content = loader.LoadAll();
    // front() is evaluated only when the expectation fails, that is, when the list has an element;
    // on an empty vector it would be undefined.
    EXPECT_TRUE(loader.Problems().empty()) << loader.Problems().front();
    EXPECT_TRUE(log.lines.empty());

    std::map<HeroRarity, int> rarities;
    std::set<std::string> slugs;
    for (const VARNHero& h : content.varnHeroes) {
        ++rarities[h.rarity];
        // insert reports false in second for a slug already seen, so a duplicate fails and is
        // named.
        EXPECT_TRUE(slugs.insert(h.slug).second) << h.slug;
        EXPECT_FALSE(h.nickname.empty() || h.title.empty()) << h.heroName;
    }
    // Lower bounds here and below let content be added without touching the test, while a loss of
    // shipped entries still fails.
    EXPECT_GE(content.varnHeroes.size(), 12u);
    EXPECT_GE(rarities[HeroRarity::Normal], 6);
    EXPECT_GE(rarities[HeroRarity::Rare], 4);
    EXPECT_GE(rarities[HeroRarity::Legendary], 3);
    // Looks a hero up by id and rarity together, as ids are counted per rarity: 2 is Zemrik among
    // Normal heroes and Tuvo among Rare ones.
    const auto heroName = [&](int32_t id, HeroRarity rarity) {
        for (const VARNHero& h : content.varnHeroes) {
            if (h.id == id && h.rarity == rarity) return h.heroName;
        }
        // No match gives empty text, which differs from every name asked for and so fails the
        // comparison.
        return std::string();
    };
    EXPECT_EQ(heroName(1, HeroRarity::Normal), "Vorel");
    EXPECT_EQ(heroName(2, HeroRarity::Normal), "Zemrik");
    EXPECT_EQ(heroName(2, HeroRarity::Rare), "Tuvo");

    std::map<ArtifactClass, int32_t> perClass;
    std::set<int32_t> slugIds;
    for (const Artifact& a : content.artifacts) {
        // Ids within a class run from 1 in list order.
        EXPECT_EQ(a.id, ++perClass[a.rank]) << a.artifactName;
        // Unlike id, which starts again in each class, slugId must be unique over all artifacts.
        EXPECT_TRUE(slugIds.insert(a.slugId).second) << a.artifactName;
        EXPECT_EQ(a.baseEffects.size(), a.effects.size());
    }
    EXPECT_GE(content.artifacts.size(), 16u);
    // The map gains a key only when an artifact of that class is met, so its size is the number of
    // classes in use.
    EXPECT_EQ(perClass.size(), 4u);
    EXPECT_GE(content.quests.size(), 10u);
    EXPECT_GE(content.shopItems.size(), 4u);
    // A set drops repeats, so size 3 means that three different difficulties occur, however many
    // dungeons there are.
    std::set<DungeonDifficulty> difficulties;
    for (const Dungeon& d : content.dungeons) difficulties.insert(d.difficulty);
    EXPECT_EQ(difficulties.size(), 3u);

    // The main hero's generator got its ownership steps from the definition of the same name.
    ASSERT_FALSE(content.generators.empty());
    EXPECT_EQ(content.generators.front().generatorName, "Hero");
    EXPECT_FALSE(content.generators.front().ownershipMultiplier.empty());
}

TEST(ContentLoaderTest, BadFieldsAreReportedByFileAndField) {
    TempAssets assets;
    // Four mistakes in one file: a cost that is text but no integer, a coefficient that is text, a
    // revenue that is a number, and an unknown field. Each must be reported, so reading may not
    // stop at the first.
    assets.Write("Generators/001_Bad.json",
                 R"({"generatorName": "Bad", "initialCost": "12.5", "coefficient": "fast", "initialRevenue": 3,
                     "initialTime": 0, "colour": "red"})");
    assets.Write("Generators/002_Good.json",
                 R"({"generatorName": "Good", "initialCost": "5", "coefficient": 1.07, "initialRevenue": "1"})");
    // Cut off after the colon, so it does not parse; the next file parses but holds an array
    // instead of an object.
    assets.Write("Generators/003_Broken.json", R"({"generatorName": )");
    assets.Write("Generators/004_List.json", R"([1, 2])");
    ResourceStore store(assets.Root());
    ContentLoader loader(store);
    LogCapture log;
    const std::vector<Generator> generators = loader.LoadGenerators();

    // ASSERT, because the lines below index the list. They also rely on its following the file
    // names, 001 before 002.
    ASSERT_EQ(generators.size(), 2u);              // the malformed file and the list are skipped
    EXPECT_EQ(generators[0].initialCost, "12.5");  // kept, so the formulas fail on it
    // The refused text leaves the coefficient at 1, and the generator stays in the list despite
    // its bad fields.
    EXPECT_EQ(generators[0].coefficient, 1.0f);
    EXPECT_EQ(generators[1].generatorName, "Good");
    const auto& p = loader.Problems();
    EXPECT_TRUE(Contains(p, "Generators/001_Bad.json: field \"initialCost\": not a decimal integer: \"12.5\""));
    EXPECT_TRUE(Contains(p, "Generators/001_Bad.json: field \"coefficient\": must be a finite number"));
    EXPECT_TRUE(Contains(p, "Generators/001_Bad.json: field \"initialRevenue\": must be text"));
    EXPECT_TRUE(Contains(p, "Generators/001_Bad.json: field \"colour\": unknown field"));
    // Only the file is checked here, which leaves the wording of the parse error open.
    EXPECT_TRUE(Contains(p, "Generators/003_Broken.json"));
    EXPECT_TRUE(Contains(p, "Generators/004_List.json: not a JSON object"));
    // The log must name the file by its full path under the temporary root, whereas the problems
    // above are matched from the Generators folder on.
    const std::string bad = "[L >> ERROR]: " + (assets.Root() / "Generators/001_Bad.json").string();
    EXPECT_TRUE(Contains(log.lines, bad + ": field \"initialCost\""));
    EXPECT_TRUE(Contains(log.lines, bad + ": field \"colour\""));
}

TEST(ContentLoaderTest, NestedFieldsAndEnumerationsAreCheckedToo) {
    TempAssets assets;
    // One mistake lies inside a nested object (fixedPos.y is text), the other is a rarity name
    // that does not exist.
    assets.Write("VARNHeroScriptables/101_A.json",
                 R"({"id": 1, "heroName": "A", "nickname": "n", "title": "t", "slug": "a", "heroSprite": "s",
                     "shardSprite": "s", "fixedPos": {"x": 1, "y": "up", "z": 0}, "rarity": "Epic"})");
    // The rarity is given by number here, and 2 must come out as Legendary.
    assets.Write("VARNHeroScriptables/102_B.json",
                 R"({"id": 2, "heroName": "B", "nickname": "n", "title": "t", "slug": "b", "heroSprite": "s",
                     "shardSprite": "s", "fixedPos": {"x": -1.5, "y": 2, "z": 0}, "rarity": 2})");
    // The second requirement, 9999999999, is a valid JSON integer but exceeds the 32-bit maximum
    // of 2147483647.
    assets.Write("OwnershipMultipliers/001_Hero.json",
                 R"({"generatorName": "Hero", "multiplierList": [{"ownedRequirement": 10, "multiplier": 2},
                     {"ownedRequirement": 9999999999, "multiplier": 2}]})");
    ResourceStore store(assets.Root());
    ContentLoader loader(store);
    LogCapture log;
    const auto heroes = loader.LoadVARNHeroes();
    const auto ownership = loader.LoadOwnershipMultipliers();
    // The hero with two bad fields is still returned, so the good one is at index 1.
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[1].rarity, HeroRarity::Legendary);
    EXPECT_EQ(heroes[1].fixedPos, (Vector3{-1.5f, 2.0f, 0.0f}));
    ASSERT_EQ(ownership.size(), 1u);
    // The entry with the out-of-range requirement is reported but not dropped, so the list keeps
    // both.
    EXPECT_EQ(ownership[0].multiplierList.size(), 2u);
    const auto& p = loader.Problems();
    // Nested fields are named by their path: a dot leads into an object, and brackets hold a list
    // index counted from 0, so multiplierList[1] is the second entry.
    EXPECT_TRUE(Contains(p, "VARNHeroScriptables/101_A.json: field \"fixedPos.y\": must be a finite number"));
    EXPECT_TRUE(Contains(p, "VARNHeroScriptables/101_A.json: field \"rarity\": \"Epic\" is not one of"));
    EXPECT_TRUE(Contains(p, "001_Hero.json: field \"multiplierList[1].ownedRequirement\": out of the 32-bit range"));
}

TEST(ContentLoaderTest, OwnershipListsAttachToGeneratorsOfTheSameName) {
    // The last braces are the ownership steps: Hero starts with none, Vorel with one of its own.
    std::vector<Generator> generators{{"Hero", "1", 1.0f, "1", 0, {}}, {"Vorel", "1", 1.0f, "1", 0, {{5, 3.0f}}}};
    // Hero is listed twice to show which entry wins, and Vorel is left out to show that a
    // generator without a match is not cleared.
    const std::vector<OwnershipMultiplier> ownership{{"Hero", {{10, 2.0f}}}, {"Hero", {{99, 9.0f}}}};
    ContentLoader::AttachOwnershipMultipliers(generators, ownership);
    EXPECT_EQ(generators[0].ownershipMultiplier, (std::vector<OwnerMultiply>{{10, 2.0f}}));  // first match
    EXPECT_EQ(generators[1].ownershipMultiplier, (std::vector<OwnerMultiply>{{5, 3.0f}}));   // kept
}

}  // namespace
}  // namespace ulvo
