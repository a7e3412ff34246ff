// ulvo-tool save: JSON to save file and back through the real executable, and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/nrbf_writer.h"
#include "tool_run.h"

namespace ulvo {
namespace {

// The tests feed JSON or save files to ulvo-tool save and compare the results with bytes that
// NrbfWriter produces in-process. Each test works in its own temporary folder, which holds the
// inputs, the outputs and the captured standard error. Three exit codes matter: 0 for success, 2
// for input that is refused, and 3 for a dump that prints its JSON but found something the game
// would not load. Tests that need a damaged or unusual save build it with NrbfWriter first and
// then hand it to the tool.
class SaveCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ulvo-save-tool-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer of pattern,
        // and dir can be set only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an
    // empty string, so a save that was not written shows up as a mismatch instead of an exception.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The arguments reach the shell unquoted, which lets a test add options or a redirection; file
    // names should therefore come from Path. Every run reuses stderr.txt, which is fine because
    // ToolRun has already copied the text of the run before.
    ToolRun Tool(const std::string& arguments) const {
        return ToolRun::Shell(std::string(ULVO_BIN_DIR) + "/ulvo-tool save " + arguments, dir / "stderr.txt");
    }

    // The single quotes keep a folder name with spaces in one piece. An empty name yields the
    // temporary folder itself, which serves as the case of a path that is no regular file.
    std::string Path(const char* name) const { return "'" + (dir / name).string() + "'"; }

    std::filesystem::path dir;
};

TEST_F(SaveCommandTest, WriteFillsMissingMembersAndDumpPrintsAllTwenty) {
    std::ofstream(dir / "in.json")
        << R"({"currentLevel": 88, "money": "5000", "heroCode": "aGVyb2Vz", "h_code": "aXY="})";
    const ToolRun write = Tool("write " + Path("in.json") + " " + Path("out.save"));
    ASSERT_EQ(write.exitCode, 0) << write.errors;

    PlayerProfile expected;
    expected.currentLevel = 88;
    expected.money = "5000";
    expected.heroCode = "aGVyb2Vz";
    expected.h_code = "aXY=";
    // Only four members were given, so equal bytes prove that write left the others at the
    // PlayerProfile defaults, for example "0" prestige points and "10" diamonds.
    EXPECT_EQ(ReadFile(dir / "out.save"), NrbfWriter::Write(expected));

    // The made-up hero code is printed as it stands and, as the game would find, does not decode.
    const ToolRun dump = Tool("dump " + Path("out.save"));
    ASSERT_EQ(dump.exitCode, 3) << dump.errors;
    EXPECT_NE(dump.errors.find("heroes: the IV is not 16 bytes of Base64"), std::string::npos) << dump.errors;
    // ordered_json keeps the order of the printed text. The plain json type sorts its keys, so
    // a_code would come before heroSlash and the check of the first key would fail.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(dump.output);
    ASSERT_EQ(json.size(), 20u);
    EXPECT_EQ(json.begin().key(), "heroSlash");
    EXPECT_EQ(json["currentLevel"], 88);
    EXPECT_EQ(json["money"], "5000");
    EXPECT_EQ(json["prestigePoints"], "0");
    EXPECT_EQ(json["diamond"], "10");
    EXPECT_EQ(json["heroCode"], "aGVyb2Vz");
    EXPECT_TRUE(json["barrackCode"].is_null());
}

TEST_F(SaveCommandTest, BadInputExitsTwoWithTheReason) {
    // A valid default save cut after 50 bytes makes the reader run out of data in the middle of a
    // record.
    std::ofstream(dir / "short.save", std::ios::binary) << NrbfWriter::Write(PlayerProfile{}).substr(0, 50);
    std::ofstream(dir / "typo.json") << R"({"curentLevel": 3})";
    std::ofstream(dir / "broken.json") << R"({"currentLevel": )";
    // What the game would refuse to load, the tool refuses to write.
    std::ofstream(dir / "gold.json") << R"({"money": "abc"})";
    // Diamonds are held as text but must fit 32 bits: 99999999999 is a proper decimal number, yet
    // far above 2147483647.
    std::ofstream(dir / "diamonds.json") << R"({"diamond": "99999999999"})";
    // The largest and, in the next file, the smallest 32-bit integer both fit the member's type,
    // so it is the range from 0 to 1000000 that must reject them.
    std::ofstream(dir / "luck.json") << R"({"heroLuck": 2147483647})";
    std::ofstream(dir / "slash.json") << R"({"heroSlash": -2147483648})";
    // A plain JSON parse would quietly keep just one of the two currentLevel values, so the
    // repeated member has to be noticed during parsing.
    std::ofstream(dir / "twice.json") << R"({"currentLevel": 3, "money": "5", "currentLevel": 900})";
    const std::pair<std::string, std::string> cases[] = {
        {"dump " + Path("short.save"), "runs past the end of the file"},
        {"dump " + Path("missing.save"), "cannot read " + (dir / "missing.save").string() + ": no such file"},
        {"dump " + Path(""), "not a regular file"},
        {"write " + Path("typo.json") + " " + Path("x.save"), "unknown member \"curentLevel\""},
        {"write " + Path("broken.json") + " " + Path("x.save"), "not valid JSON"},
        {"write " + Path("gold.json") + " " + Path("x.save"), "money \"abc\" is not a decimal integer"},
        {"write " + Path("diamonds.json") + " " + Path("x.save"),
         "diamond \"99999999999\" is not a 32-bit decimal integer"},
        {"write " + Path("luck.json") + " " + Path("x.save"), "heroLuck 2147483647 is not a level from 0 to 1000000"},
        {"write " + Path("slash.json") + " " + Path("x.save"),
         "heroSlash -2147483648 is not a level from 0 to 1000000"},
        {"write " + Path("twice.json") + " " + Path("x.save"), "member \"currentLevel\" is given twice"},
    };
    for (const auto& [arguments, reason] : cases) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.errors.find(reason), std::string::npos) << arguments << ": " << run.errors;
    }
    // All the write cases name the same output, so one look after the loop proves that no refused
    // input left a save behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.save"));
}

// The dump names every problem the game finds when it loads the save, and says so in its exit code;
// what the game keeps is printed.
TEST_F(SaveCommandTest, DumpNamesWhatTheGameWouldResetOrSkip) {
    std::ofstream(dir / "in.json") << R"({"currentLevel": 40,
        "heroes": [{"rarity": "Normal", "id": 3, "level": 12}, {"rarity": "Rare", "id": 1, "level": 5}]})";
    ASSERT_EQ(Tool("write " + Path("in.json") + " " + Path("good.save")).exitCode, 0);
    const ToolRun sound = Tool("dump " + Path("good.save"));
    EXPECT_EQ(sound.exitCode, 0) << sound.errors;
    // The sound save sets the baseline: with nothing to complain about, standard error is empty,
    // so the message checked below comes from the flipped bit alone.
    EXPECT_EQ(sound.errors, "");

    std::string bytes = ReadFile(dir / "good.save");
    // The offset is measured on a default save but used on one with rosters. That works because
    // heroSlash is the first value: the longer texts come after it and do not move it.
    const size_t slash = NrbfWriter::Write(PlayerProfile{}).size() - 71;  // the first value: heroSlash
    // The integer is stored low byte first, so 0x02 in its fourth byte weighs 2 * 16777216 =
    // 33554432, which is added to the default 1.
    bytes[slash + 3] = static_cast<char>(bytes[slash + 3] ^ 0x02);        // 1 becomes 33554433
    std::ofstream(dir / "flipped.save", std::ios::binary) << bytes;
    const ToolRun flipped = Tool("dump " + Path("flipped.save"));
    EXPECT_EQ(flipped.exitCode, 3);
    EXPECT_EQ(nlohmann::json::parse(flipped.output)["heroSlash"], 33554433) << "printed as the file holds it";
    // The whole of standard error is compared, not searched, so a second complaint, such as one
    // about the rosters, would fail the test.
    EXPECT_EQ(flipped.errors, "ulvo-tool: " + (dir / "flipped.save").string() +
                                  ": heroSlash 33554433 is not a level from 0 to 1000000; the game starts heroSlash "
                                  "afresh\n");
}

// A file written elsewhere, with empty string records where others hold nulls, goes through
// dump and write byte for byte.
TEST_F(SaveCommandTest, EmptyTextsStayEmptyAndNullsStayNullThroughDumpAndWrite) {
    PlayerProfile profile;
    profile.heroCode = "aGVyb2Vz";
    // Both members are left unset in the profile. Their flags make the writer store an empty
    // string record for them, while barrackCode, which has no flag, stays null.
    NrbfWriteOptions options;
    options.emptyStrings[11] = true;  // artifactCode
    options.emptyStrings[14] = true;  // a_code
    const std::string original = NrbfWriter::Write(profile, options);
    std::ofstream(dir / "in.save", std::ios::binary) << original;

    const ToolRun dump = Tool("dump " + Path("in.save"));
    ASSERT_EQ(dump.exitCode, 3) << "the made-up hero code has no IV: " << dump.errors;
    const nlohmann::json json = nlohmann::json::parse(dump.output);
    EXPECT_EQ(json["artifactCode"], "");
    EXPECT_EQ(json["a_code"], "");
    EXPECT_TRUE(json["barrackCode"].is_null());
    // The dump is passed on exactly as printed, not serialized again from the parsed json, so the
    // test covers the tool's own text.
    std::ofstream(dir / "dumped.json") << dump.output;
    const ToolRun write = Tool("write " + Path("dumped.json") + " " + Path("out.save"));
    ASSERT_EQ(write.exitCode, 0) << write.errors;
    // Equal bytes need both kinds of nothing to survive: turning "" into null, or null into "",
    // would change the record written. The hero code that dump complained about must also pass
    // through unaltered.
    EXPECT_EQ(ReadFile(dir / "out.save"), original);
}

TEST_F(SaveCommandTest, OutputThatCannotBeWrittenIsAFailure) {
    std::ofstream(dir / "in.save", std::ios::binary) << NrbfWriter::Write(PlayerProfile{});
    // /dev/full can be opened but refuses every write for lack of space. Buffered output may fail
    // only when it is flushed, so the tool must notice an error that late and still return a
    // failure.
    const ToolRun full = Tool("dump " + Path("in.save") + " > /dev/full");
    EXPECT_NE(full.exitCode, 0);
    EXPECT_NE(full.errors.find("cannot write the output"), std::string::npos) << full.errors;
}

TEST_F(SaveCommandTest, PlainRostersAreEncodedIntoTheCodesAndDumpedBackBesideThem) {
    std::ofstream(dir / "in.json") << R"({"currentLevel": 5,
        "heroes": [{"rarity": "Normal", "id": 3, "level": 12}, {"rarity": "Rare", "id": 1, "level": 5}],
        "barracks": [{"rarity": "Normal", "id": 3, "stars": 2, "shards": 40}],
        "artifacts": [{"class": "CLASS_B", "id": 2, "level": 7}]})";
    const ToolRun write = Tool("write " + Path("in.json") + " " + Path("out.save"));
    ASSERT_EQ(write.exitCode, 0) << write.errors;
    const ToolRun dump = Tool("dump " + Path("out.save"));
    ASSERT_EQ(dump.exitCode, 0) << dump.errors;
    const nlohmann::json json = nlohmann::json::parse(dump.output);
    // The input gave plain rosters and neither of these codes, so both strings were made by write.
    EXPECT_TRUE(json["heroCode"].is_string() && json["h_code"].is_string());
    // Looking at index 1 also shows that the heroes come back in the order they were given.
    EXPECT_EQ(json["heroes"][1], (nlohmann::json{{"rarity", "Rare"}, {"id", 1}, {"level", 5}}));
    EXPECT_EQ(json["barracks"][0]["shards"], 40);
    EXPECT_EQ(json["artifacts"][0], (nlohmann::json{{"class", "CLASS_B"}, {"id", 2}, {"level", 7}}));

    // The save was written without the option, so another passphrase cannot recover the roster.
    // The dump still prints valid JSON, but leaves heroes out.
    const ToolRun other = Tool("dump --passphrase another " + Path("out.save"));
    EXPECT_EQ(other.exitCode, 3);
    EXPECT_FALSE(nlohmann::json::parse(other.output).contains("heroes"));
    // Usually the padding gives the wrong key away; one time in 256 it passes and the text does not.
    EXPECT_NE(other.errors.find("heroes: the "), std::string::npos) << other.errors;

    // Level 2000000 is refused while writing, and the message names the roster member at fault.
    std::ofstream(dir / "bad.json") << R"({"heroes": [{"rarity": "Normal", "id": 3, "level": 2000000}]})";
    const ToolRun refused = Tool("write " + Path("bad.json") + " " + Path("bad.save"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errors.find("\"heroes\""), std::string::npos) << refused.errors;
}

}  // namespace
}  // namespace ulvo
