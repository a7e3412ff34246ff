// The Ledger's gold kept parsed beside the profile's text: it follows its own setters, a profile
// whose text changed from outside (a load, a restore), and the price buttons see a change at once.
#include "battle/menu_fixture.h"

#include "persistence/ledger.h"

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

}  // namespace
}  // namespace ulvo::testing
