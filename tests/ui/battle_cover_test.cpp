// Keyboard shortcuts stay idle while the full-screen advert or the gacha capsule covers the battle.
#include "ui/battle_cover.h"

#include "battle/enemy.h"
#include "platform/input/input.h"
#include "progression/shop_fixture.h"

namespace ulvo::testing {
namespace {

class BattleCoverTest : public ShopFixture {
protected:
    void PressKey(Key key) {
        Input::FeedKey(key, true);
        loop().RunFrame(kFrame);
        Input::BeginFrame();
        Input::FeedKey(key, false);
    }
    // Space and Enter tap the battlefield; true when either took health off the monster.
    bool TapKeysHit() {
        const BigInteger before = Current()->health;
        PressKey(Key::Space);
        PressKey(Key::Enter);
        Seconds(0.5);  // the slash lands after its swing
        return Current()->health < before;
    }
};

TEST_F(BattleCoverTest, TapKeysDoNothingBehindTheAdvertOrTheCapsule) {
    ASSERT_TRUE(Current());
    EXPECT_TRUE(TapKeysHit()) << "uncovered, the keys tap";

    Ads().ShowRewardedVideo([] {}, [] {});
    Frame();
    ASSERT_TRUE(BattleCover::Covered());
    EXPECT_FALSE(TapKeysHit());
    WatchToTheEnd();
    EXPECT_FALSE(BattleCover::Covered());

    int granted = 0;
    Capsule().Open(HeroRarity::Normal, [&granted] { ++granted; });
    Frame();
    ASSERT_TRUE(BattleCover::CapsuleShown());
    EXPECT_FALSE(TapKeysHit());
    // Escape neither closes the capsule nor grants its draw: it waits for its taps.
    PressKey(Key::Escape);
    EXPECT_TRUE(BattleCover::CapsuleShown()) << Capsule().State();
    EXPECT_EQ(granted, 0);
    for (int i = 0; i <= Capsule().tapLimit; ++i) Capsule().Tap();  // the last one skips the burst
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(BattleCover::Covered()) << Capsule().State();
    EXPECT_TRUE(TapKeysHit());
}

}  // namespace
}  // namespace ulvo::testing
