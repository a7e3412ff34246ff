// The resource store's listing and lookup, and the preference store's file handling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/platform_log.h"
#include "platform/store/preference_store.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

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
    void Write(const fs::path& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    fs::path root = fs::temp_directory_path() / ("ulvo-stores-" + std::to_string(::getpid()));
    std::vector<std::string> lines;
    PlatformLog::Sink previous;
};

TEST_F(StoresTest, AssetsOfAKindComeInFileNameOrderAndByPathWithoutExtension) {
    Write("Generators/002_B.json", "{}");
    Write("Generators/001_A.json", "{}");
    Write("Generators/More/003_C.json", "{}");
    Write("Generators/Picture.svg", "<svg/>");
    Write("Generators/Shape.tpl.json", "{}");
    ResourceStore store(root);
    std::vector<std::string> paths;
    for (const AssetEntry& e : store.List("Generators", AssetKind::Definition)) paths.push_back(e.path);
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
        PreferenceStore prefs(file);
        EXPECT_EQ(prefs.GetInt("Tutorial", 1), 1);
        prefs.SetInt("Tutorial", 0);
        prefs.SetString("name", "Ulvo");
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Tutorial", 1), 0);
    EXPECT_EQ(again.GetString("name"), "Ulvo");
    EXPECT_EQ(again.GetString("email"), "") << "a missing text reads as empty";

    Write("config/preferences.json", "{ not json");
    PreferenceStore broken(file);
    EXPECT_FALSE(broken.HasKey("name")) << "starts with defaults";
    EXPECT_TRUE(fs::exists(file.string() + ".broken")) << "kept aside, not deleted";
    ASSERT_EQ(lines.size(), 1u);
    broken.SetInt("version", 3);
    EXPECT_EQ(PreferenceStore(file).GetInt("version"), 3);
}

}  // namespace
}  // namespace ulvo
