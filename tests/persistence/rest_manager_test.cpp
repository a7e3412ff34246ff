// The roster codes built from and read into the live game.
#include "persistence/rest_manager.h"

#include <gtest/gtest.h>

#include "battle/game_manager.h"
#include "persistence/aes_encryption_base.h"
#include "progression/artifact_manager.h"
#include "support/game_harness.h"
#include "ui/artifact_page.h"
#include "ui/in_game_ui_bottom.h"

namespace ulvo {
namespace {

// Checks how RestManager turns the live rosters into encrypted codes in the profile and reads such
// codes back. A started game supplies the registry and the pages, and Run drives each task until
// it is done. A code is entries joined by a bar, each a letter followed by numbers joined by
// dashes, and its text can be read only with the matching IV and passphrase.
class RestManagerTest : public ::testing::Test {
protected:
    // A failed start is fatal in SetUp, so googletest skips the test body and no test reaches for
    // managers that are not there.
    void SetUp() override { ASSERT_TRUE(game.StartGame()); }

    RestManager& Rest() { return *RestManager::Instance(); }
    PlayerProfile& Profile() { return *game.Game().playerData; }
    void Run(Task task) {
        TaskHandle running = Rest().StartTask(std::move(task));
        ASSERT_TRUE(game.Until([&] { return running.IsDone(); }, 10));
    }

    testing::GameHarness game{"rest-manager"};
};

TEST_F(RestManagerTest, NothingOwnedGivesThreeEmptyCodesAndKeepsTheIVs) {
    // An empty roster gives an empty code without encrypting anything, so no new IV replaces this
    // one.
    Profile().h_code = "earlier IV";
    Run(Rest().LocalSaveHero());
    Run(Rest().LocalSaveBarrack());
    Run(Rest().LocalSaveArtifact());
    EXPECT_EQ(Profile().heroCode, "");
    EXPECT_EQ(Profile().barrackCode, "");
    EXPECT_EQ(Profile().artifactCode, "");
    EXPECT_EQ(Profile().h_code, "earlier IV");
}

TEST_F(RestManagerTest, TheBarrackCodeHoldsOwnedHeroesAndCardsWithShardsOnly) {
    ResourceManager& registry = game.Registry();
    // The ten shards are spent on unlocking, which leaves level 1 with 0 shards. The four given to
    // card 3 are too few, so it stays at level 0 and keeps them: N-1-1-0 and N-3-0-4.
    registry.AddActiveVARNHeroes(1, HeroRarity::Normal, 0, 10, false);  // unlocked, no shards left
    registry.AddActiveVARNHeroes(3, HeroRarity::Normal, 0, 4, false);   // 4 toward unlocking
    const std::vector<RosterCodeEntry> expected{{"N", {1, 1, 0}}, {"N", {3, 0, 4}}};
    EXPECT_EQ(RestManager::BarrackEntries(), expected);
    Run(Rest().LocalSaveBarrack());
    const auto plain = AESEncryption_Base::Decrypt(Profile().barrackCode, Profile().b_code, Rest().rosterPassphrase);
    EXPECT_EQ(plain.text, "N-1-1-0|N-3-0-4") << "no trailing separator after the last written card";
}

TEST_F(RestManagerTest, AStoredArtifactComesBackAndUnknownLettersCountTowardTheRollPrice) {
    // X is no known letter, so its entry yields no artifact, yet it still counts as read: two
    // entries make the next roll cost 3, not 2.
    const auto code = AESEncryption_Base::Encrypt("B-2-7|X-1-1", Rest().rosterPassphrase);
    ASSERT_TRUE(code);
    Run(Rest().DecodeArtifactCode(code->EncryptedText, code->IV));
    const std::vector<RosterCodeEntry> expected{{"B", {2, 7}}};
    EXPECT_EQ(RestManager::ArtifactEntries(), expected);
    const ArtifactPage* page = UIManager::Instance()->gameMenu->artifactPage.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rollCost, BigInteger(3)) << "two entries read: the third roll's price";
    EXPECT_TRUE(Rest().StoredRosterDamage().CopyName().empty());
}

TEST_F(RestManagerTest, AMalformedEntryIsSkippedTheOthersAreRead) {
    // The x stands where a number belongs. The bad entry is in the middle to show that reading
    // goes on after it.
    const auto code = AESEncryption_Base::Encrypt("N-1-4|N-2-x|N-3-2", Rest().rosterPassphrase);
    ASSERT_TRUE(code);
    Run(Rest().DecodeHeroCode(code->EncryptedText, code->IV));
    const std::vector<RosterCodeEntry> expected{{"N", {1, 4}}, {"N", {3, 2}}};
    EXPECT_EQ(RestManager::HeroEntries(), expected);
}

}  // namespace
}  // namespace ulvo
