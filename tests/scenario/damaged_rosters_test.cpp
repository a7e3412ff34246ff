// Damaged roster codes in the save: what decodes is restored, nothing is invented, nothing that
// could not be read is ever lost, and the player is told once, with the right counts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "persistence/aes_encryption_base.h"
#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/roster_passphrase.h"
#include "scripted_run.h"

namespace ulvo {
namespace {

constexpr const char* LOOK_AND_QUIT = "at 9 dump opening.json\nat 9.1 quit\n";

std::filesystem::path FreshDataFolder(const std::string& name) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvo-damaged-rosters-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "saves");
    return data;
}

void Encode(const std::string& plain, std::string& code, std::string& iv) {
    const auto encrypted = AESEncryption_Base::Encrypt(plain, DEFAULT_ROSTER_PASSPHRASE);
    ASSERT_TRUE(encrypted);
    code = encrypted->EncryptedText;
    iv = encrypted->IV;
}

void WriteSave(const std::filesystem::path& data, const PlayerProfile& profile) {
    std::ofstream(data / "saves" / "SAVEDATA.save", std::ios::binary | std::ios::trunc) << NrbfWriter::Write(profile);
}

// The ids of the owned heroes (or artifacts) in a dump's list.
std::set<int> Ids(const nlohmann::json& list) {
    std::set<int> ids;
    for (const nlohmann::json& item : list) ids.insert(item["id"].get<int>());
    return ids;
}

// With the hero and barracks IVs swapped, AES-CBC garbles the first 16 bytes of each plain text
// and nothing else: every entry that starts after them comes back.
TEST(DamagedRostersTest, SwappedIVsRestoreEveryEntryAfterTheGarbledBlock) {
    const std::filesystem::path data = FreshDataFolder("swapped");
    PlayerProfile profile;
    profile.currentLevel = 12;
    // Bytes 0 to 15 hold the first two entries and the start of the third; 4, 5 and 6 follow.
    Encode("N-1-5|N-2-7|N-3-9|N-4-2|N-5-3|N-6-4", profile.heroCode, profile.h_code);
    // 0 to 15: the first entry and most of the second; the cards of heroes 3 and 5 follow.
    Encode("N-1-1-10|N-2-1-0|N-3-2-30|N-5-1-7", profile.barrackCode, profile.b_code);
    Encode("S-1-4|C-2-1", profile.artifactCode, profile.a_code);
    std::swap(profile.h_code, profile.b_code);
    WriteSave(data, profile);

    const testing::ScriptedRun run = testing::RunScript("swapped", LOOK_AND_QUIT, "", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& opening = run.dumps.at("opening.json");
    EXPECT_EQ(Ids(opening["heroes"]), (std::set<int>{4, 5, 6})) << opening["heroes"].dump();
    std::map<int, int> shards;
    for (const nlohmann::json& card : opening["barracks"])
        if (card["rarity"] == "Normal") shards[card["id"].get<int>()] = card["shards"].get<int>();
    EXPECT_EQ(shards[3], 30);
    EXPECT_EQ(shards[5], 7);
    EXPECT_EQ(opening["artifacts"].size(), 2u) << "the artifact roster was never damaged";
    EXPECT_EQ(opening["level"], 12);
    // One line for the run, with the counts of each damaged roster.
    const std::string notice = testing::VisibleTextStartingWith(opening, "The save's rosters were damaged: ");
    EXPECT_TRUE(std::regex_search(notice, std::regex("heroes: 3 restored, [1-9] skipped; barracks cards: 2 restored, "
                                                     "[1-9] skipped\\. A copy of the save was kept as "
                                                     "SAVEDATA\\.save\\.undecodable\\.$")))
        << notice << "\n"
        << run.output;
    EXPECT_EQ(run.output.find("not UTF-8"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data / "saves" / "SAVEDATA.save.undecodable"));
    std::filesystem::remove_all(data);
}

// A duplicated entry is read once: no second artifact is drawn in its place, and no hero twice.
TEST(DamagedRostersTest, ADuplicatedEntryIsIgnored) {
    const std::filesystem::path data = FreshDataFolder("duplicate");
    PlayerProfile profile;
    Encode("C-2-1|C-2-1", profile.artifactCode, profile.a_code);
    Encode("N-3-4|N-3-9", profile.heroCode, profile.h_code);
    WriteSave(data, profile);

    const testing::ScriptedRun run = testing::RunScript("duplicate", LOOK_AND_QUIT, "", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& opening = run.dumps.at("opening.json");
    ASSERT_EQ(opening["artifacts"].size(), 1u) << opening["artifacts"].dump();
    EXPECT_EQ(opening["artifacts"][0]["name"], "Rusted Locket");
    ASSERT_EQ(opening["heroes"].size(), 1u) << opening["heroes"].dump();
    EXPECT_EQ(opening["heroes"][0]["level"], 4);
    EXPECT_NE(
        testing::VisibleTextStartingWith(opening,
                                         "The save's rosters were damaged: heroes: 1 restored, 1 skipped; artifacts: "
                                         "1 restored, 1 skipped."),
        "")
        << run.output;
    std::filesystem::remove_all(data);
}

// A data folder whose path leaves room for the saves' temporary files but not for the longer name
// of the copy: the copy aside fails while every save succeeds, as on a disk that is full at
// start-up. The hero code that cannot be read is then written back unchanged by every save.
std::filesystem::path FolderWithRoomForSavesOnly(const std::string& name) {
    std::filesystem::path data = FreshDataFolder(name);
    // "/saves/.SAVEDATA.save.XXXXXX" fits within PATH_MAX, "/saves/.SAVEDATA.save.undecodable.XXXXXX" not.
    const size_t wanted = 4096 - 7 - 30;
    while (data.string().size() + 201 < wanted) data /= std::string(200, 'd');
    data /= std::string(wanted - data.string().size() - 1, 'e');
    std::filesystem::create_directories(data / "saves");
    return data;
}

TEST(DamagedRostersTest, AnUnreadableCodeIsWrittenBackUnchangedUntilItsCopyCanBeMade) {
    const std::filesystem::path root = FreshDataFolder("no-room");
    const std::filesystem::path data = FolderWithRoomForSavesOnly("no-room");
    PlayerProfile profile;
    profile.currentLevel = 7;
    Encode("N-1-5|N-2-7", profile.heroCode, profile.h_code);
    profile.h_code = "AAAAAAAAAAAAAAAAAAAAAA==";  // another IV: the padding no longer checks, or the text garbles
    profile.heroCode[0] = profile.heroCode[0] == 'A' ? 'B' : 'A';
    Encode("C-2-1", profile.artifactCode, profile.a_code);
    WriteSave(data, profile);

    // Past the 45-second autosave, then the save on quit.
    const testing::ScriptedRun run = testing::RunScript("no-room", "at 9 dump notice.json\nat 50.1 quit\n",
                                                        "--debug --api-base https://127.0.0.1:9/", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("could not be copied aside"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Auto save complete!"), std::string::npos);
    NrbfReadResult saved = NrbfReader::Read(testing::ReadWholeFile(data / "saves" / "SAVEDATA.save"));
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.profile->heroCode, profile.heroCode) << "the code that could not be read is kept as it was";
    EXPECT_EQ(saved.profile->h_code, profile.h_code);
    EXPECT_EQ(saved.profile->artifactCode.empty(), false);
    const std::string notice =
        testing::VisibleTextStartingWith(run.dumps.at("notice.json"), "The save's rosters were damaged: ");
    EXPECT_NE(notice.find("No copy of the save could be made; the damaged rosters are kept in it unchanged."),
              std::string::npos)
        << notice;
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ulvo
