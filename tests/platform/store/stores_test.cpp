// The resource store's listing and lookup, and the preference store's file handling.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/core/platform_log.h"
#include "platform/store/preference_store.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

// Runs ResourceStore and PreferenceStore against real files in a temporary folder named after the
// process id. SetUp clears that folder before use, so remains of an earlier run with the same id
// cannot affect a listing, and sends log output to lines. The tests write their files first and
// open a store on them afterwards, then judge it by what it returns and how many lines it logged.
class StoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "Generators" / "More");
        previous = PlatformLog::SetSink([this](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        PlatformLog::SetSink(previous);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store reads it. The parent folder has to exist already, as a stream does not create one and
    // a failed write goes unnoticed here.
    void Write(const fs::path& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    fs::path root = fs::temp_directory_path() / ("ulvo-stores-" + std::to_string(::getpid()));
    std::vector<std::string> lines;
    PlatformLog::Sink previous;
};

TEST_F(StoresTest, AssetsOfAKindComeInFileNameOrderAndByPathWithoutExtension) {
    // Written before 001, so the expected order cannot come from the order of creation.
    Write("Generators/002_B.json", "{}");
    Write("Generators/001_A.json", "{}");
    Write("Generators/More/003_C.json", "{}");
    Write("Generators/Picture.svg", "<svg/>");
    Write("Generators/Shape.tpl.json", "{}");
    ResourceStore store(root);
    std::vector<std::string> paths;
    for (const AssetEntry& e : store.List("Generators", AssetKind::Definition)) paths.push_back(e.path);
    // The subfolder is included. Shape.tpl.json is left out although it too ends in .json, because
    // it counts as a template.
    EXPECT_EQ(paths, (std::vector<std::string>{"Generators/001_A", "Generators/002_B", "Generators/More/003_C"}));
    EXPECT_TRUE(store.Find("Generators/Shape", AssetKind::Template));
    EXPECT_FALSE(store.Find("Generators/Shape", AssetKind::Audio)) << "an asset of another kind counts as missing";
    EXPECT_TRUE(store.Find("Generators/Picture", AssetKind::Picture));
    EXPECT_FALSE(store.Find("Generators/Nothing", AssetKind::Definition));
    EXPECT_TRUE(store.List("NoSuchFolder", AssetKind::Definition).empty());
}

TEST_F(StoresTest, PreferencesPersistAndABrokenFileIsKeptAside) {
    const fs::path file = root / "config" / "preferences.json";
    {
        // The inner scope ends this store, so the next one can know the values only from the file.
        // SetUp does not make the config folder, so saving has to create it.
        PreferenceStore prefs(file);
        EXPECT_EQ(prefs.GetInt("Tutorial", 1), 1);
        prefs.SetInt("Tutorial", 0);
        prefs.SetString("name", "Ulvo");
    }
    PreferenceStore again(file);
    // A stored 0 must win over the default of 1 and not pass for a missing value.
    EXPECT_EQ(again.GetInt("Tutorial", 1), 0);
    EXPECT_EQ(again.GetString("name"), "Ulvo");
    EXPECT_EQ(again.GetString("email"), "") << "a missing text reads as empty";

    Write("config/preferences.json", "{ not json");
    PreferenceStore broken(file);
    EXPECT_FALSE(broken.HasKey("name")) << "starts with defaults";
    EXPECT_TRUE(fs::exists(file.string() + ".broken")) << "kept aside, not deleted";
    ASSERT_EQ(lines.size(), 1u);
    broken.SetInt("version", 3);
    // A fresh store reads the value while the first one is still open, so the change was written
    // at once.
    EXPECT_EQ(PreferenceStore(file).GetInt("version"), 3);
}

// A path from content or a caller never reaches outside the asset folder.
TEST_F(StoresTest, PathsThatLeaveTheAssetFolderFindNothing) {
    fs::create_directories(root / "assets" / "Generators");
    Write("assets/Generators/Inside.json", "{}");
    // This file really exists one level above the store's root, so not finding it is due to the
    // path alone.
    Write("Outside.json", "{}");
    ResourceStore store(root / "assets");
    EXPECT_TRUE(store.Find("Generators/Inside", AssetKind::Definition));
    // Three ways out: climbing at once, climbing after a valid folder, and an absolute path.
    for (const std::string& path :
         {std::string("../Outside"), std::string("Generators/../../Outside"), (root / "Outside").string()}) {
        EXPECT_FALSE(store.Find(path, AssetKind::Definition)) << path;
    }
    EXPECT_TRUE(store.List("..", AssetKind::Definition).empty());
    EXPECT_TRUE(store.List(root.string(), AssetKind::Definition).empty());
}

// A value past 32 bits was never written by the game; narrowing it would invent one
// (4294967297 would read as 1).
TEST_F(StoresTest, AnIntegerPast32BitsReadsAsAbsentWithAWarning) {
    // The first value is 2^32 + 1 and the second is one below the 32-bit minimum; the third is
    // that minimum and still fits.
    Write("prefs.json", R"({"Tutorial": 4294967297, "low": -2147483649, "edge": -2147483648})");
    PreferenceStore prefs(root / "prefs.json");
    EXPECT_EQ(prefs.GetInt("Tutorial", 7), 7);
    EXPECT_EQ(prefs.GetInt("low", 7), 7);
    EXPECT_EQ(prefs.GetInt("edge", 7), INT32_MIN);
    // One warning for each value out of range and none for the edge.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("preference \"Tutorial\" holds 4294967297, which is not a 32-bit integer"),
              std::string::npos)
        << lines[0];
}

}  // namespace
}  // namespace ulvo
