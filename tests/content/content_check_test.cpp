// The content check over the shipped assets and over copies with one deliberate mistake each.
#include "content/content_check.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/store/resource_store.h"
#include "support/broken_copy.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

// Read in place and never changed here: the cases that alter files work on a BrokenCopy.
const fs::path SOURCE_ASSETS = fs::path(ULVO_SOURCE_DIR) / "assets";

// Runs the check with its own stores installed, as the game and the tool do.
ContentReport Check(const fs::path& root) {
    // The store is declared before the library built on it, so it is also destroyed after it.
    ResourceStore store(root);
    TemplateLibrary library(store);
    // The installed store and library are process-wide pointers, so the ones found here are
    // remembered and other tests get them back.
    ResourceStore* previousStore = ResourceStore::Installed();
    TemplateLibrary* previousLibrary = TemplateLibrary::Installed();
    ResourceStore::Install(&store);
    TemplateLibrary::Install(&library);
    ContentReport report = ContentCheck::Run(store, library);
    // This must come before the return: store and library are locals, and the installed pointers
    // would otherwise point at destroyed objects. The report is returned by value and outlives
    // both.
    TemplateLibrary::Install(previousLibrary);
    ResourceStore::Install(previousStore);
    return report;
}

// Joins the problem lines for a failure message, one per row; an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Counts lines, not occurrences: the comparison adds 0 or 1 per line, so a line holding the needle
// twice still counts once.
size_t CountContaining(const std::vector<std::string>& lines, const std::string& needle) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.find(needle) != std::string::npos;
    return n;
}

TEST(ContentCheckTest, TheShippedContentHasNoProblem) {
    const ContentReport report = Check(SOURCE_ASSETS);
    EXPECT_TRUE(report.problems.empty()) << Lines(report.problems);
    // An empty problem list alone would also come from a run that read nothing; this shows that
    // definitions were really loaded.
    EXPECT_FALSE(report.definitions.generators.empty());
}

using testing::BrokenCopy;

// Each case breaks a fresh copy of the assets in one way, runs Check on it and searches the
// problem lines for substrings. The expected texts therefore fix file, field and wording together,
// and a change to a message or to the shipped file it names has to be made here as well.
TEST(ContentCheckTest, EveryDeliberateMistakeIsListedByFileAndFieldWithoutFollowOns) {
    using Json = nlohmann::json;
    // The mistake is a function rather than data, because cases edit, remove or add files, and
    // some do two of these.
    struct Case {
        const char* what;
        std::function<void(const BrokenCopy&)> mistake;
        std::vector<std::string> expected;    // each in some problem line
        std::vector<std::string> unexpected;  // in none
    };
    // One mistake may rightly give several lines. Setting 202_Tuvo's id to 1 clashes with 201_Sefa
    // and also leaves id 2 unused, so 203_Maelis with id 3 is listed as skipping 2. What must not
    // appear are complaints that merely repeat the first mistake in other words.
    const std::vector<Case> cases = {
        {"a generator field that is not a number",
         [](const BrokenCopy& c) { c.Edit("Generators/001_Hero.json", [](Json& j) { j["coefficient"] = "fast"; }); },
         {"Generators/001_Hero.json: field \"coefficient\": must be a finite number"},
         {}},
        {"the main hero's generator missing",
         [](const BrokenCopy& c) { c.Remove("Generators/001_Hero.json"); },
         {"Generators: missing generator \"Hero\""},
         {"HeroCritical\""}},
        {"the whole generator folder missing",
         [](const BrokenCopy& c) { c.Remove("Generators"); },
         {"Generators: missing generator \"Hero\"", "Generators: missing generator \"Doppelganger\"",
          "VARNHeroScriptables/101_Vorel.json: field \"heroName\": no generator named \"Vorel\"",
          "Artifacts/101_CrownOfUlvo.json: field \"artifactName\": no generator named \"Crown of Ulvo\""},
         {}},
        {"a rarity that does not exist",
         [](const BrokenCopy& c) {
             c.Edit("VARNHeroScriptables/101_Vorel.json", [](Json& j) { j["rarity"] = "Epic"; });
         },
         {"VARNHeroScriptables/101_Vorel.json: field \"rarity\": \"Epic\" is not one of Normal, Rare, Legendary"},
         {}},
        {"an effect that does not exist",
         [](const BrokenCopy& c) {
             // The entry is replaced, not removed, so both lists in the file keep their lengths. A
             // complaint about the length of baseEffects would be a follow-on of the unknown
             // effect, hence the unexpected text.
             c.Edit("Artifacts/102_HeartOfTheTitan.json", [](Json& j) { j["effects"][0] = "FIRE"; });
         },
         {"Artifacts/102_HeartOfTheTitan.json: field \"effects[0]\": \"FIRE\" is not one of GOLD, TAP_DAMAGE, "
          "HERO_DAMAGE, CRITICAL_DAMAGE, CRITICAL_CHANCE, ALL_DAMAGE"},
         {"baseEffects has"}},
        {"effect lists of different lengths",
         [](const BrokenCopy& c) {
             // Dropping index 1 leaves one base value against two effects, which are the 2 and the
             // 1 of the expected message.
             c.Edit("Artifacts/102_HeartOfTheTitan.json", [](Json& j) { j["baseEffects"].erase(1); });
         },
         {"Artifacts/102_HeartOfTheTitan.json: field \"effects\": has 2 entries but baseEffects has 1"},
         {}},
        {"a misspelt definition field",
         [](const BrokenCopy& c) { c.Edit("Quests/01_get_vorel.json", [](Json& j) { j["requiredLevl"] = 5; }); },
         {"Quests/01_get_vorel.json: field \"requiredLevl\": unknown field"},
         {}},
        {"a dungeon difficulty by a number out of range",
         [](const BrokenCopy& c) { c.Edit("Dungeons/01_MossyBurrows.json", [](Json& j) { j["difficulty"] = 7; }); },
         {"Dungeons/01_MossyBurrows.json: field \"difficulty\": 7 is not one of EASY, MEDIUM, HARD (or their numbers "
          "0 to 2)"},
         {}},
        {"a shop price that is text",
         [](const BrokenCopy& c) { c.Edit("ShopItems/01_PouchOfShards.json", [](Json& j) { j["cost"] = "50"; }); },
         {"ShopItems/01_PouchOfShards.json: field \"cost\": must be a whole number"},
         {}},
        {"a chest drawn from a capsule table that is not there",
         [](const BrokenCopy& c) {
             // The name is well-formed text, so the field itself reads without trouble; the
             // mistake shows only when it is looked up among the capsule tables.
             c.Edit("ShopItems/02_HeroChest.json", [](Json& j) { j["capsuleTable"] = "hero_chset"; });
         },
         {"ShopItems/02_HeroChest.json: field \"capsuleTable\": no capsule table named \"hero_chset\""},
         {}},
        {"a quest paying a hero that is not there",
         [](const BrokenCopy& c) { c.Edit("Quests/02_get_zemrik.json", [](Json& j) { j["rewardHero"] = "zemrick"; }); },
         {"Quests/02_get_zemrik.json: field \"rewardHero\": no hero of slug \"zemrick\""},
         {}},
        {"a monster template with a misspelt field",
         [](const BrokenCopy& c) {
             c.Edit("Prefabs/Enemies/M1.tpl.json", [](Json& j) {
                 // The value is copied to the wrong key before the right key is erased, so the key
                 // is the only thing wrong with the component.
                 j["components"][0]["enemyNmae"] = j["components"][0]["enemyName"];
                 j["components"][0].erase("enemyName");
             });
         },
         {"Prefabs/Enemies/M1.tpl.json: node M1: Enemy.enemyNmae: unknown field"},
         {}},
        {"no monster template at all",
         [](const BrokenCopy& c) { c.Remove("Prefabs/Enemies"); },
         {"Prefabs/Enemies: no monster template"},
         {}},
        {"a layout with a value of the wrong type",
         [](const BrokenCopy& c) { c.Edit("Prefabs/UI/IngameUI_17Dec.tpl.json", [](Json& j) { j["layer"] = "ui"; }); },
         {"Prefabs/UI/IngameUI_17Dec.tpl.json: node IngameUI_17Dec: layer: expected a number"},
         {}},
        {"a hero template whose name holds no id",
         [](const BrokenCopy& c) { c.Add("VARNHeroes/HN1.tpl.json", "VARNHeroes/HNX.tpl.json"); },
         {"VARNHeroes/HNX.tpl.json: hero template name \"HNX\" does not reduce to a decimal id"},
         {}},
        {"a pool tag declared twice",
         [](const BrokenCopy& c) {
             c.Edit("Scenes/Game.tpl.json", [](Json& scene) {
                 // Searches the scene's direct children for the ResourceManager and appends a copy
                 // of its first pool, so the mistake does not depend on the node's position. The
                 // expected line requires that first pool to have the tag TextDamage.
                 for (Json& node : scene["children"]) {
                     // Indexing a missing key of a mutable Json object inserts it as null.
                     // Skipping these nodes keeps the rest of the scene as shipped.
                     if (!node.contains("components")) continue;
                     for (Json& component : node["components"])
                         if (component["type"] == "ResourceManager")
                             component["pools"].push_back(component["pools"][0]);
                 }
             });
         },
         {"Scenes/Game.tpl.json: pool tag \"TextDamage\" is declared twice"},
         {}},
        {"a rarity whose ids skip a number (1 to 6, then 9)",
         [](const BrokenCopy& c) {
             // Brakka's definition is added a second time under a new file name with id 9, while
             // 106_Brakka.json stays. The Normal ids are then 1 to 6 and 9, so the gap reported is
             // 7 to 8, and it is reported on the new file only.
             c.Add("VARNHeroScriptables/106_Brakka.json", "VARNHeroScriptables/109_Brakka.json",
                   [](Json& j) { j["id"] = 9; });
             // The new id gets a battle template too; without it the check could also complain of
             // a missing one, and the gap would not be the only mistake.
             c.Add("VARNHeroes/HN6.tpl.json", "VARNHeroes/HN9.tpl.json");
         },
         {"VARNHeroScriptables/109_Brakka.json: field \"id\": Normal id 9 skips 7 to 8"},
         {"no battle template", "106_Brakka"}},
        {"a rarity with an id given twice",
         [](const BrokenCopy& c) { c.Edit("VARNHeroScriptables/202_Tuvo.json", [](Json& j) { j["id"] = 1; }); },
         {"VARNHeroScriptables/202_Tuvo.json: field \"id\": Rare id 1 is also the id of 201_Sefa.json",
          "VARNHeroScriptables/203_Maelis.json: field \"id\": Rare id 3 skips 2"},
         {}},
        {"a hero id that is not a number, which leaves a gap behind",
         [](const BrokenCopy& c) { c.Edit("VARNHeroScriptables/102_Zemrik.json", [](Json& j) { j["id"] = "two"; }); },
         {"VARNHeroScriptables/102_Zemrik.json: field \"id\": must be a whole number"},
         {"skips", "must be 1 or more"}},
        {"a missing hero portrait",
         [](const BrokenCopy& c) { c.Remove("Art/Heroes/Vorel.svg"); },
         {"VARNHeroScriptables/101_Vorel.json: field \"heroSprite\": no picture \"Art/Heroes/Vorel\""},
         {"shardSprite"}},
        {"a missing artifact picture",
         [](const BrokenCopy& c) { c.Remove("Art/Artifacts/CrownOfUlvo.svg"); },
         {"Artifacts/101_CrownOfUlvo.json: field \"sprite\": no picture \"Art/Artifacts/CrownOfUlvo\""},
         {}},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, since the same assertions run for all of them.
        SCOPED_TRACE(c.what);
        // Made anew in each round, so one case's mistake cannot leak into the next.
        const BrokenCopy copy;
        c.mistake(copy);
        // The check runs while the copy is still in scope; only the problem lines are kept from
        // the report.
        const std::vector<std::string> problems = Check(copy.Root()).problems;
        // Exactly one line must match: 0 means the mistake was missed, 2 that it was listed twice.
        for (const std::string& e : c.expected)
            EXPECT_EQ(CountContaining(problems, e), 1u) << e << "\n" << Lines(problems);
        // These catch follow-ons. With Zemrik's id set to "two", for example, the number 2 is
        // missing from the Normal ids, yet no line may say that a later id skips it.
        for (const std::string& u : c.unexpected)
            EXPECT_EQ(CountContaining(problems, u), 0u) << u << "\n" << Lines(problems);
    }
}

}  // namespace
}  // namespace ulvo
