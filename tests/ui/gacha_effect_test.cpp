// Tests of the gacha capsule: five taps burst it, a tap after the burst skips, the end runs once.
#include "ui/gacha_effect.h"

#include <gtest/gtest.h>

#include "ui/gacha_fixture.h"
#include "ui/menu_keys.h"

namespace ulvo::testing {
namespace {

// Plays the capsule through taps, waiting and early closing, and counts in ended how often the
// draw's end callback runs. A draw must end exactly once whichever way it finishes, so the tests
// keep checking the count after the end as well.
class GachaEffectTest : public GachaFixture {
protected:
    int ended = 0;
    void Open(HeroRarity rarity) {
        Capsule().Open(rarity, [this] { ++ended; });
        Frame();
    }
};

TEST_F(GachaEffectTest, TheFourthTapShakesTheFifthBurstsTheSixthSkipsToTheResult) {
    Open(HeroRarity::Rare);
    ASSERT_TRUE(ModalWindow().activeSelf());
    ASSERT_EQ(CapsuleState(), "Gacha_Idle");
    // Four taps only shake the capsule. The count survives the five seconds of waiting below,
    // which is why a single further tap is enough to burst it.
    for (int i = 0; i < 4; ++i) TapCapsule();
    EXPECT_FALSE(Capsule().exploded);
    EXPECT_EQ(CapsuleState(), "Gacha_Tap");
    Seconds(5);  // an unopened capsule waits for its taps
    EXPECT_EQ(CapsuleState(), "Gacha_Idle");
    EXPECT_EQ(ended, 0);

    TapCapsule();
    EXPECT_TRUE(Capsule().exploded);
    EXPECT_EQ(CapsuleState(), "Gacha_Rare");
    EXPECT_EQ(ended, 0);

    TapCapsule();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Capsule().gameObject()->activeSelf());
    EXPECT_FALSE(ModalWindow().activeSelf());
    // Three seconds is longer than the burst lengths in the next test, so an end still pending
    // after the skip would show up here as a second call.
    Seconds(3);  // the burst's own end no longer comes
    EXPECT_EQ(ended, 1);
}

TEST_F(GachaEffectTest, AnUninterruptedBurstEndsAfterItsRaritysLength) {
    const struct {
        HeroRarity rarity;
        const char* state;
        double seconds;
    } cases[] = {{HeroRarity::Normal, "Gacha_Normal", 1.5}, {HeroRarity::Legendary, "Gacha_Legendary", 2.4}};
    for (const auto& c : cases) {
        // Both rarities run in the same fixture, so the count starts again for each.
        ended = 0;
        Open(c.rarity);
        for (int i = 0; i < 5; ++i) TapCapsule();
        EXPECT_EQ(CapsuleState(), c.state);
        // The two waits close in on the end from both sides: a Normal burst of 1.5 seconds must
        // still be running after 1.3 and be over after 1.6.
        Seconds(c.seconds - 0.2);
        EXPECT_EQ(ended, 0) << c.state;
        Seconds(0.3);
        EXPECT_EQ(ended, 1) << c.state;
        EXPECT_FALSE(ModalWindow().activeSelf());
    }
}

TEST_F(GachaEffectTest, ClosingTheCapsuleEarlyOrOpeningTheNextDrawEndsTheWaitingDrawOnce) {
    // Closed by another flow, it still pays (the draw is already bought).
    Open(HeroRarity::Normal);
    TapCapsule();
    ASSERT_TRUE(MenuKeys::Close(Menu()));
    EXPECT_EQ(ended, 1);
    Frame();
    EXPECT_EQ(ended, 1);

    Open(HeroRarity::Rare);
    TapCapsule();
    int second = 0;
    Capsule().Open(HeroRarity::Legendary, [&second] { ++second; });  // before the first was opened
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Capsule().tap, 0);
    EXPECT_FALSE(Capsule().exploded);
    EXPECT_FALSE(Capsule().skipped);
    EXPECT_EQ(Capsule().currentRarity, HeroRarity::Legendary);
    EXPECT_EQ(CapsuleState(), "Gacha_Idle");
}

}  // namespace
}  // namespace ulvo::testing
