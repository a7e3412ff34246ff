// The Ledger's gold kept parsed beside the profile's text: it follows its own setters, a profile
// whose text changed from outside (a load, a restore), and the price buttons see a change at once.
// Huge gold's text is written off the frame, and every reader of the text still gets it exact.
#include "battle/menu_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/ledger.h"
#include "persistence/serialization_manager.h"
#include "platform/core/off_frame_worker.h"
#include "platform/core/state_dump.h"

namespace ulvo::testing {
namespace {

class LedgerGold : public MenuFixture {};

TEST_F(LedgerGold, FollowsItsSettersAndATextChangedFromOutside) {
    const BigInteger huge = BigInteger::Parse("9" + std::string(5000, '1'));
    Ledger::SetGold(huge);
    EXPECT_EQ(Game().playerData->money, huge.ToString());
    EXPECT_EQ(Ledger::Gold(), huge);
    Ledger::AddGold(BigInteger(1));
    EXPECT_EQ(Ledger::Gold(), huge + BigInteger(1));
    EXPECT_TRUE(Ledger::SpendGold(huge));
    EXPECT_EQ(Ledger::Gold(), BigInteger(1));
    EXPECT_EQ(Game().playerData->money, "1");

    // A profile replaced or restored writes the text itself: same length, other digits, then text
    // that is no number.
    for (const auto& [text, gold] : {std::pair<std::string, BigInteger>{"7", BigInteger(7)},
                                     {"70000", BigInteger(70000)},
                                     {"80000", BigInteger(80000)},
                                     {"lots", BigInteger(0)}}) {
        Game().playerData->money = text;
        EXPECT_EQ(Ledger::Gold(), gold) << text;
        EXPECT_EQ(UlvoPage::CurrentMoney(), gold) << text;
    }
    EXPECT_FALSE(Ledger::SpendGold(BigInteger(1)));
}

TEST_F(LedgerGold, APriceButtonSeesGoldFromTheLedgerInTheSameFrame) {
    SetMoney(BigInteger(0));
    Button* slash = Page().damageUpgrade.Get();
    UlvoPage::ShowAffordable(slash, Page().damageCost);
    EXPECT_FALSE(slash->interactable);
    Ledger::AddGold(Page().damageCost);  // a coin collected later in the same frame
    UlvoPage::ShowAffordable(slash, Page().damageCost);
    EXPECT_TRUE(slash->interactable);
    Ledger::SetGold(Page().damageCost - BigInteger(1));
    UlvoPage::ShowAffordable(slash, Page().damageCost);
    EXPECT_FALSE(slash->interactable);
}

// A worker installed as the game installs it, its frames ended by hand.
class LedgerHugeGold : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        OffFrameWorker::Install(&worker);
    }
    void TearDown() override {
        OffFrameWorker::Install(nullptr);
        MenuFixture::TearDown();
    }
    void HandBack() {
        for (uint64_t i = 0; i < OffFrameWorker::HAND_BACK_FRAMES; ++i) worker.EndOfFrame();
        (void)Ledger::Gold();
    }
    // Coins landing on gold of 30,000 digits, their text not yet written: the exact gold.
    BigInteger CoinsLand() {
        Ledger::SetGold(BigInteger::Parse("8" + std::string(30000, '3')));
        HandBack();
        const BigInteger coin = BigInteger::Parse("5" + std::string(29000, '1')) + BigInteger(++round_);
        BigInteger exact = Ledger::Gold() + coin + coin;
        Ledger::AddGold(coin);
        Ledger::AddGold(coin);
        EXPECT_EQ(Ledger::Gold(), exact);
        EXPECT_NE(Game().playerData->money, exact.ToString()) << "the text is made off the frame";
        return exact;
    }
    OffFrameWorker worker{true};
    int32_t round_ = 0;  // each call lands other coins
};

TEST_F(LedgerHugeGold, EveryReaderOfTheTextGetsTheGoldOfTheCoinsJustLanded) {
    const auto savedGold = [] { return SerializationManager::Load(GameManager::SaveFilePath())->money; };
    const std::vector<std::pair<const char*, std::function<std::string()>>> readers = {
        {"save on quit", [&] { return Game().SaveBeforeQuit() ? savedGold() : "not saved"; }},
        {"save after a transaction", [&] { return Game().SaveNow() ? savedGold() : "not saved"; }},
        {"state dump", [] { return StateDump::Build()["money"].get<std::string>(); }},
    };
    for (const auto& [reader, read] : readers) {
        const BigInteger exact = CoinsLand();
        EXPECT_EQ(read(), exact.ToString()) << reader;
    }
}

TEST_F(LedgerHugeGold, TheTextMadeOffTheFrameIsWrittenUnlessTheProfileWroteItsOwn) {
    const BigInteger exact = CoinsLand();
    HandBack();  // the first coin's text, the second coin landing while it was made
    EXPECT_NE(Game().playerData->money, exact.ToString());
    HandBack();
    EXPECT_EQ(Game().playerData->money, exact.ToString());

    CoinsLand();
    Game().playerData->money = "5";  // a restore while the text was being made
    EXPECT_EQ(Ledger::Gold(), BigInteger(5));
    HandBack();
    EXPECT_EQ(Game().playerData->money, "5");
    ASSERT_TRUE(Game().SaveBeforeQuit());
    EXPECT_EQ(SerializationManager::Load(GameManager::SaveFilePath())->money, "5");
}

}  // namespace
}  // namespace ulvo::testing
