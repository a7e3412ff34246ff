// The damaged stored rosters: held back while no copy of the save exists, released once one does,
// and told to the player in one line with the counts of each roster.
#include "persistence/roster_damage.h"

#include <gtest/gtest.h>

#include "persistence_fixture.h"

namespace ulvo {
namespace {

using RosterDamageTest = testing::PersistenceFixture;

RosterCode::Decoded PartlyRead() {
    RosterCode::Decoded decoded;
    decoded.entries = {{"N", {4, 2}}, {"N", {5, 3}}};
    decoded.problems = {"entry 1 \"???\": garbled bytes"};
    return decoded;
}

RosterCode::Decoded Unreadable() {
    RosterCode::Decoded decoded;
    decoded.error = "the code does not decrypt with this passphrase (bad padding)";
    return decoded;
}

// A disk that is full at start-up and freed later: every save until then writes the stored codes
// back as they were; the first save after it copies the save aside and lets the live roster in.
TEST_F(RosterDamageTest, ARosterIsHeldBackUntilTheCopyOfTheSaveCanBeMade) {
    bool diskFull = true;
    int copies = 0;
    RosterDamage damage([&](std::string& why) -> std::filesystem::path {
        ++copies;
        if (diskFull) {
            why = "No space left on device";
            return {};
        }
        return "/somewhere/SAVEDATA.save.undecodable";
    });
    damage.Note(RosterKind::Hero, "stored-hero-code", "stored-hero-iv", Unreadable());
    damage.Note(RosterKind::Artifact, "stored-artifact-code", "stored-artifact-iv", PartlyRead());
    EXPECT_EQ(damage.Notice(),
              "The save's rosters were damaged: heroes: none could be read; artifacts: 2 restored, 1 skipped. No copy "
              "of the save could be made; the damaged rosters are kept in it unchanged.");
    for (int save = 0; save < 3; ++save) {
        std::string code = "live code", iv = "live iv";
        ASSERT_TRUE(damage.HoldBack(RosterKind::Hero, code, iv));
        EXPECT_EQ(code, "stored-hero-code");
        EXPECT_EQ(iv, "stored-hero-iv");
        ASSERT_TRUE(damage.HoldBack(RosterKind::Artifact, code, iv));
        EXPECT_EQ(code, "stored-artifact-code");
        EXPECT_FALSE(damage.HoldBack(RosterKind::Barrack, code, iv)) << "a roster that read whole is never held";
    }
    EXPECT_EQ(AllLogText().find("could not be copied aside (No space left on device)"),
              AllLogText().rfind("could not be copied aside"))
        << "said once, tried at every save:\n"
        << AllLogText();

    diskFull = false;
    std::string code = "live code", iv = "live iv";
    EXPECT_FALSE(damage.HoldBack(RosterKind::Hero, code, iv));
    EXPECT_FALSE(damage.HoldBack(RosterKind::Artifact, code, iv));
    EXPECT_EQ(code, "live code");
    EXPECT_EQ(damage.CopyName(), "/somewhere/SAVEDATA.save.undecodable");
    const int made = copies;
    EXPECT_FALSE(damage.HoldBack(RosterKind::Hero, code, iv));
    EXPECT_EQ(copies, made) << "one copy a run";
    EXPECT_NE(AllLogText().find("is kept as /somewhere/SAVEDATA.save.undecodable"), std::string::npos);
}

TEST_F(RosterDamageTest, SoundRostersNeedNoCopyAndNoNotice) {
    int copies = 0;
    RosterDamage damage([&](std::string&) -> std::filesystem::path {
        ++copies;
        return "copy";
    });
    RosterCode::Decoded sound;
    sound.entries = {{"S", {1, 4}}};
    damage.Note(RosterKind::Artifact, "code", "iv", sound);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(damage.Notice(), "");
    damage.Note(RosterKind::Barrack, "code", "iv", PartlyRead());
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(damage.Notice(),
              "The save's rosters were damaged: barracks cards: 2 restored, 1 skipped. A copy of the save was kept as "
              "copy.");
    EXPECT_NE(AllLogText().find("The stored barrack roster cannot be read whole: 2 restored, 1 skipped (the "
                                "first: entry 1 \"???\": garbled bytes)"),
              std::string::npos)
        << AllLogText();
}

}  // namespace
}  // namespace ulvo
