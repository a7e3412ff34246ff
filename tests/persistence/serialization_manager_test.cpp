// The save file on disk: location, round trip, unreadable files kept aside, write failures, and a
// writer killed at random moments that must never leave a broken save behind.
#include "persistence/serialization_manager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "numbers/level_bounds.h"
#include "persistence/nrbf_writer.h"
#include "persistence_fixture.h"

namespace ulvo {
namespace {

using SerializationManagerTest = testing::PersistenceFixture;

// The tests that damage one field expect just that field to be reset, so each value set here has
// to be one that Load accepts. The 30 digits of money fit no 64-bit integer; the field has to stay
// text from end to end.
PlayerProfile Progressed() {
    PlayerProfile p;
    p.currentLevel = 42;
    p.highestLevel = 30;
    p.heroSlash = 17;
    p.heroLuck = 4;
    p.money = "123456789012345678901234567890";
    p.diamond = "85";
    p.heroCode = "aGVyb2VzIQ==";
    p.h_code = "aXY=";
    p.warCry = 3;
    return p;
}

TEST_F(SerializationManagerTest, SaveWritesTheFileUnderSavesAndLoadReadsItBack) {
    const std::filesystem::path path = dataDir / "saves" / "SAVEDATA.save";
    EXPECT_EQ(SerializationManager::SavePath(), path);
    // Save has to make the folder itself, so the test first makes sure that nothing else has made
    // it.
    ASSERT_FALSE(std::filesystem::exists(dataDir / "saves"));

    ASSERT_TRUE(SerializationManager::Save("SAVEDATA", Progressed()));
    EXPECT_EQ(ReadFile(path), NrbfWriter::Write(Progressed()));
    EXPECT_EQ(SerializationManager::Load(path), Progressed());

    ASSERT_TRUE(SerializationManager::Save("SAVEDATA", PlayerProfile{}));  // replaces, not appends
    EXPECT_EQ(SerializationManager::Load(path), PlayerProfile{});
    // Neither a save nor a load that succeeds writes a log line.
    EXPECT_TRUE(lines.empty()) << AllLogText();
}

TEST_F(SerializationManagerTest, MissingFileLoadsAsNothingWithoutALogLine) {
    // A missing file gives the same empty result as an unreadable one. The log is what tells them
    // apart, so it must stay empty here.
    EXPECT_EQ(SerializationManager::Load(SerializationManager::SavePath()), std::nullopt);
    EXPECT_TRUE(lines.empty()) << AllLogText();
}

TEST_F(SerializationManagerTest, UnreadableFileIsReportedKeptAsideAndReplacedByTheNextSave) {
    std::string flipped = NrbfWriter::Write(Progressed());
    flipped[100] = static_cast<char>(flipped[100] ^ 0x10);  // inside a member name
    std::string foreign = NrbfWriter::Write(Progressed());
    // The replacement is 13 characters long like the name it replaces, so no length or offset in
    // the file shifts and the class name is the one thing wrong.
    foreign.replace(foreign.find("PlayerProfile"), 13, "PlayerProfilX");
    const std::pair<const char*, std::string> cases[] = {
        {"zero-length", ""},
        {"truncated", NrbfWriter::Write(Progressed()).substr(0, 300)},
        {"bit-flipped", flipped},
        {"foreign class", foreign},
    };
    const std::filesystem::path path = SerializationManager::SavePath();
    const std::filesystem::path aside = path.string() + ".bad";
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        lines.clear();
        severities.clear();
        // Without this the copy of the case before would still hold the name, the new one would go
        // to ".bad.1", and the comparison below would read the old bytes.
        std::filesystem::remove(aside);
        WriteFile(path, bytes);

        EXPECT_EQ(SerializationManager::Load(path), std::nullopt);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "[L >> ERROR]: Failed to load file at " + path.string());
        EXPECT_EQ(severities[0], LogSeverity::Error);
        EXPECT_EQ(ReadFile(path), bytes) << "the unreadable file stays until the next save";
        EXPECT_EQ(ReadFile(aside), bytes);
        // In the zero-length case equal bytes prove little, so the existence of the copy is
        // checked by itself.
        EXPECT_TRUE(std::filesystem::exists(aside));

        ASSERT_TRUE(SerializationManager::Save("SAVEDATA", PlayerProfile{}));
        EXPECT_EQ(SerializationManager::Load(path), PlayerProfile{});
        EXPECT_EQ(ReadFile(aside), bytes) << "the copy outlives the save that replaced the file";
    }
}

// One damaged field costs that field: it takes its starting value, every other field is the
// player's, and the file is still kept aside and named in the report.
TEST_F(SerializationManagerTest, AReadableSaveWithDamagedFieldsKeepsEveryOtherField) {
    const PlayerProfile fresh;
    const struct {
        const char* what;
        // Applied before the profile is written, so the file is well formed and only values in it
        // are wrong. In the first case heroSlash goes from 17 to 17 + 33554432 = 33554449.
        std::function<void(PlayerProfile&)> damage;
        // The names that Load must report in resetFields, in its order.
        std::vector<std::string> reset;
        std::function<void(PlayerProfile&)> mend;  // the reset fields at their starting values
    } cases[] = {
        {"one flipped bit in heroSlash",
         [](PlayerProfile& p) { p.heroSlash ^= 1 << 25; },
         {"heroSlash"},
         [&](PlayerProfile& p) { p.heroSlash = fresh.heroSlash; }},
        {"a stage past the level ceiling",
         [](PlayerProfile& p) { p.currentLevel = INT32_MAX; },
         {"currentLevel"},
         [&](PlayerProfile& p) { p.currentLevel = fresh.currentLevel; }},
        {"a negative mastery",
         [](PlayerProfile& p) { p.heroLuck = INT32_MIN; },
         {"heroLuck"},
         [&](PlayerProfile& p) { p.heroLuck = fresh.heroLuck; }},
        {"gold that is not UTF-8",
         [](PlayerProfile& p) {
             // The literal is split because a hex escape takes in every hex digit that follows: in
             // one piece the 4 would become part of it. The byte b2 is a UTF-8 continuation byte
             // with no lead byte before it, which makes the text invalid.
             p.money =
                 "12\xb2"
                 "4";
         },
         {"money"},
         [&](PlayerProfile& p) { p.money = fresh.money; }},
        {"diamonds beyond 32 bits and a skill past the ceiling",
         [](PlayerProfile& p) {
             // The text is all digits, so it is the size that fails: 99999999999 is past
             // 2147483647. The skill takes the first value above the ceiling. Two fields damaged
             // at once show that the reset does not stop at the first.
             p.diamond = "99999999999";
             p.warCry = MAX_LEVEL + 1;
         },
         {"warCry", "diamond"},
         [&](PlayerProfile& p) {
             p.diamond = fresh.diamond;
             p.warCry = fresh.warCry;
         }},
    };
    const std::filesystem::path path = SerializationManager::SavePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copies of earlier cases along with the save, so that each case finds the
        // plain ".bad" name free.
        std::filesystem::remove_all(path.parent_path());
        PlayerProfile damagedProfile = Progressed();
        c.damage(damagedProfile);
        const std::string bytes = NrbfWriter::Write(damagedProfile);
        WriteFile(path, bytes);
        lines.clear();

        DamagedSave damaged;
        const std::optional<PlayerProfile> loaded = SerializationManager::Load(path, &damaged);
        ASSERT_TRUE(loaded) << AllLogText();
        // Starts from the damaged profile, not from Progressed(), and mends only the listed
        // fields. A field that Load changed beyond those makes the comparison fail.
        PlayerProfile expected = damagedProfile;
        c.mend(expected);
        EXPECT_EQ(*loaded, expected);
        // The order counts: the last case damages diamond first, yet warCry is expected before it.
        EXPECT_EQ(damaged.resetFields, c.reset);
        EXPECT_EQ(damaged.keptAs, path.string() + ".bad");
        EXPECT_EQ(ReadFile(damaged.keptAs), bytes);
        EXPECT_EQ(ReadFile(path), bytes) << "the file stays until the next save";
        EXPECT_NE(AllLogText().find("Damaged fields of the save " + path.string() + " start afresh ("),
                  std::string::npos)
            << AllLogText();
        // A save that loads with some fields reset must not also be reported as one that failed to
        // load.
        EXPECT_EQ(AllLogText().find("Failed to load"), std::string::npos) << AllLogText();
    }
}

TEST_F(SerializationManagerTest, AFolderWhereTheFileBelongsFailsToLoadAndToSave) {
    const std::filesystem::path path = SerializationManager::SavePath();
    // The inner folder makes the path a folder that is not empty, which neither a rename of a file
    // onto it nor a plain remove can clear away.
    std::filesystem::create_directories(path / "inside");
    DamagedSave damaged;
    EXPECT_EQ(SerializationManager::Load(path, &damaged), std::nullopt);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[L >> ERROR]: Failed to load file at " + path.string());
    EXPECT_EQ(damaged.reason, "not a regular file");
    EXPECT_TRUE(damaged.keptAs.empty()) << "a folder holds no save to keep";
    std::string reason;
    EXPECT_FALSE(SerializationManager::Save("SAVEDATA", PlayerProfile{}, &reason));
    // A result of 0 from rfind with position 0 means the reason starts with this text. What
    // follows the colon is left open, since the wording of the cause may differ between systems.
    EXPECT_EQ(reason.rfind("cannot replace " + path.string() + ": ", 0), 0u) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
}

// Each damaged save keeps its own copy: a second one never replaces the first.
TEST_F(SerializationManagerTest, EveryDamagedSaveIsKeptUnderANameOfItsOwn) {
    const std::filesystem::path path = SerializationManager::SavePath();
    const std::string base = path.string() + ".bad";
    for (const char* bytes : {"first", "second", "third"}) {
        // Load leaves a small unreadable file where it is, so each round writes its bytes over
        // those of the round before.
        WriteFile(path, bytes);
        DamagedSave damaged;
        EXPECT_EQ(SerializationManager::Load(path, &damaged), std::nullopt);
        EXPECT_FALSE(damaged.keptAs.empty()) << bytes;
    }
    EXPECT_EQ(ReadFile(base), "first");
    EXPECT_EQ(ReadFile(base + ".1"), "second");
    EXPECT_EQ(ReadFile(base + ".2"), "third");
}

// A file too large to read into memory is renamed aside whole, so the next save cannot replace it.
TEST_F(SerializationManagerTest, AFileTooLargeToReadIsRenamedAside) {
    const std::filesystem::path path = SerializationManager::SavePath();
    // 17 * 1024 * 1024 is the 17825792 bytes that the reason below has to name.
    const std::string huge(17 * 1024 * 1024, 'x');
    WriteFile(path, huge);
    // With ".bad" taken, the rename has to move on to ".bad.1". A POSIX rename onto the taken name
    // would silently destroy the earlier copy.
    WriteFile(path.string() + ".bad", "an earlier damaged save");
    DamagedSave damaged;
    EXPECT_EQ(SerializationManager::Load(path, &damaged), std::nullopt);
    EXPECT_EQ(damaged.reason, "file of 17825792 bytes is too large");
    EXPECT_EQ(damaged.keptAs, path.string() + ".bad.1");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(damaged.keptAs), huge.size());
    EXPECT_EQ(ReadFile(path.string() + ".bad"), "an earlier damaged save");
    EXPECT_NE(AllLogText().find("kept as " + damaged.keptAs.string()), std::string::npos) << AllLogText();
    ASSERT_TRUE(SerializationManager::Save("SAVEDATA", PlayerProfile{}));
    EXPECT_EQ(std::filesystem::file_size(damaged.keptAs), huge.size());
}

// When even keeping the file aside fails, the caller learns it (and must not save over it).
TEST_F(SerializationManagerTest, ADamagedSaveThatCannotBeKeptAsideIsReportedSo) {
    // The name of 253 characters fits the usual limit of 255 bytes, but with ".bad" it has 257.
    const std::filesystem::path path = dataDir / std::string(253, 'n');  // no room for ".bad" in the name
    // The size sends Load down the renaming path, whose failure is what this test needs.
    WriteFile(path, std::string(17 * 1024 * 1024, 'x'));
    DamagedSave damaged;
    EXPECT_EQ(SerializationManager::Load(path, &damaged), std::nullopt);
    EXPECT_TRUE(damaged.keptAs.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(AllLogText().find("could not keep it aside (cannot rename it to"), std::string::npos) << AllLogText();
}

TEST_F(SerializationManagerTest, SaveFailsWhenTheSavesFolderCannotBeMade) {
    WriteFile(dataDir / "saves", "a file, not a folder");
    std::string reason;
    EXPECT_FALSE(SerializationManager::Save("SAVEDATA", PlayerProfile{}, &reason));
    EXPECT_EQ(reason.rfind("cannot make the folder " + (dataDir / "saves").string() + ": ", 0), 0u) << reason;
    for (const char* name : {"", "..", "a/b"}) EXPECT_FALSE(SerializationManager::Save(name, PlayerProfile{})) << name;
}

TEST_F(SerializationManagerTest, DeleteRemovesTheFileAndAcceptsAMissingOne) {
    ASSERT_TRUE(SerializationManager::Save("SAVEDATA", PlayerProfile{}));
    EXPECT_TRUE(SerializationManager::Delete(SerializationManager::SavePath()));
    EXPECT_FALSE(std::filesystem::exists(SerializationManager::SavePath()));
    // True means that no file is left, not that one was removed, so a second call succeeds as
    // well.
    EXPECT_TRUE(SerializationManager::Delete(SerializationManager::SavePath()));
}

// A writer process saving in a loop is killed at random moments; the file must always read back
// as one of the two profiles it alternates between.
TEST_F(SerializationManagerTest, KilledWriterNeverLeavesABrokenSave) {
    PlayerProfile first = Progressed();
    // The two profiles differ in the length and letters of heroCode and in currentLevel, 42
    // against 43, so a file mixed from both equals neither.
    PlayerProfile second = Progressed();
    first.heroCode = std::string(256 * 1024, 'A');  // long writes, so kills land inside them
    second.heroCode = std::string(300 * 1024, 'B');
    second.currentLevel = 43;
    // A writer may be killed before its first save is done, so a whole save has to exist before
    // the first round.
    ASSERT_TRUE(SerializationManager::Save("SAVEDATA", first));

    // The seed differs on each run and is printed on failure. It repeats the delays, but not the
    // exact point at which a kill lands.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    const std::filesystem::path path = SerializationManager::SavePath();
    for (int round = 0; round < 40; ++round) {
        const pid_t writer = ::fork();
        // Has to come before the kill: a failed fork returns -1, and kill with -1 signals every
        // process the user may signal.
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The loop has no end, so the child never runs on into the rest of the test.
            for (int i = 0;; ++i) SerializationManager::Save("SAVEDATA", i % 2 ? second : first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(writer, SIGKILL);
        // Waiting for the child makes sure it is gone before the file is read, and leaves no
        // zombie behind in any of the 40 rounds.
        int status = 0;
        ::waitpid(writer, &status, 0);

        const std::optional<PlayerProfile> loaded = SerializationManager::Load(path);
        ASSERT_TRUE(loaded) << "seed " << seed << ", round " << round << ": " << AllLogText();
        ASSERT_TRUE(*loaded == first || *loaded == second) << "seed " << seed << ", round " << round;
    }
    // No round found the save damaged, or Load would have kept a copy under this name.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".bad"));

    // The start-up's sweep clears the temporary files that killed writers left behind.
    SerializationManager::SweepDebris();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"SAVEDATA.save"});
}

}  // namespace
}  // namespace ulvo
