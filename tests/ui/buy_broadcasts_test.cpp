// The buy broadcasts: only the one that matches the purchase mode fires, its subscribers in the
// order they came, and a subscriber may leave while it is called.
#include "ui/buy_broadcasts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/game_formulas.h"

namespace ulvo {
namespace {

// Raises the buy broadcasts under both purchase modes and compares what the subscribers recorded.
// The mode is the static GameFormulas::onMaxBuy, which outlives a test, so the fixture saves it
// before each test and puts it back afterwards. The subscribed lambdas append to heard, so its
// order is the order of the calls.
class BuyBroadcastsTest : public ::testing::Test {
protected:
    void SetUp() override { savedMode = GameFormulas::onMaxBuy; }
    void TearDown() override { GameFormulas::onMaxBuy = savedMode; }

    // Subscribes to both broadcasts; what fired lands in heard ("max 42" or "fixed").
    void Listen(BuyBroadcasts& to) {
        to.MaxBuyHandler.Add([this](const BigInteger& money) { heard.push_back("max " + money.ToString()); });
        to.BuyMultiplierUpdateHandler.Add([this] { heard.push_back("fixed"); });
    }

    BuyBroadcasts broadcasts;
    std::vector<std::string> heard;
    bool savedMode = false;
};

TEST_F(BuyBroadcastsTest, OnlyTheBroadcastOfThePurchaseModeFires) {
    enum class Raise { MaxBuy, MultiplierUpdate, ForGold };
    struct Case {
        bool maxMode;
        Raise raise;
        std::vector<std::string> heard;
    };
    // RaiseForGold is the one raise that is heard in either mode: "max 42" with the mode on,
    // "fixed" with it off.
    for (const Case& c : std::vector<Case>{{true, Raise::MaxBuy, {"max 42"}},
                                           {false, Raise::MaxBuy, {}},
                                           {false, Raise::MultiplierUpdate, {"fixed"}},
                                           {true, Raise::MultiplierUpdate, {}},
                                           {true, Raise::ForGold, {"max 42"}},
                                           {false, Raise::ForGold, {"fixed"}}}) {
        // A new object per case keeps earlier subscriptions from being heard again; heard belongs
        // to the fixture and has to be cleared by hand.
        BuyBroadcasts raised;
        heard.clear();
        Listen(raised);
        GameFormulas::onMaxBuy = c.maxMode;
        const BigInteger money(42);
        if (c.raise == Raise::MaxBuy) raised.OnMaxBuy(money);
        else if (c.raise == Raise::MultiplierUpdate) raised.OnMultiplierUpdate();
        else raised.RaiseForGold(money);
        EXPECT_EQ(heard, c.heard) << "max mode " << c.maxMode << ", raise " << static_cast<int>(c.raise);
    }
}

TEST_F(BuyBroadcastsTest, SubscribersHearInTheirOrderAndOneMayLeaveWhileCalled) {
    GameFormulas::onMaxBuy = false;
    Broadcast<BuyBroadcasts::OnBuyMultiplierUpdate>& fixed = broadcasts.BuyMultiplierUpdateHandler;
    fixed.Add([this] { heard.push_back("first"); });
    int leaving = 0;
    // The token is known only once Add returns, so the lambda captures leaving by reference and
    // reads it when the broadcast is raised.
    leaving = fixed.Add([this, &fixed, &leaving] {
        heard.push_back("leaving");
        fixed.Remove(leaving);
    });
    const int removed = fixed.Add([this] { heard.push_back("removed"); });
    fixed.Add([this] { heard.push_back("last"); });
    fixed.Remove(removed);
    fixed.Remove(999);  // a token nobody holds

    broadcasts.OnMultiplierUpdate();
    broadcasts.OnMultiplierUpdate();
    // Leaving during the first raise must not make that raise skip "last"; the second raise then
    // gives just "first" and "last".
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "leaving", "last", "first", "last"}));
}

}  // namespace
}  // namespace ulvo
