// Tests of the gacha result screen: the single plate's count, badge and fanfare line, the ten slots.
#include "ui/gacha_result.h"

#include <gtest/gtest.h>

#include "ui/gacha_fixture.h"

namespace ulvo::testing {
namespace {

// Shows results through UIManager::ShowGachaResult, once with one hero and a shard count and once
// with a list, and checks which of the two panels is active and what its parts display. Both tests
// show a second result on the same screen without closing it, so what the first one left behind
// must be replaced.
class GachaResultTest : public GachaFixture {
protected:
    SingleResult_Gacha& Single() { return *Result().singleResult.Get(); }
    MultiResult_Gacha& Multi() { return *Result().multiResult.Get(); }
    // Compares whole log entries, so the expected line must include its prefix.
    bool LogHas(const std::string& line) {
        return std::find(harness->log.begin(), harness->log.end(), line) != harness->log.end();
    }
};

TEST_F(GachaResultTest, ASingleResultShowsTheHeroItsBadgeAndACountOnlyAboveOneShard) {
    const VARNHero& hero = HeroOf(HeroRarity::Rare);
    const struct {
        int32_t shard;
        bool countShown;
    } cases[] = {{1, false}, {3, true}};
    // The count label is hidden for 1 shard and must come back for 3, on the same plate.
    for (const auto& c : cases) {
        UIManager::Instance()->ShowGachaResult(hero, c.shard);
        Frame();
        ASSERT_TRUE(Result().gameObject()->activeSelf());
        EXPECT_TRUE(Single().gameObject()->activeSelf());
        EXPECT_FALSE(Multi().gameObject()->activeSelf());
        EXPECT_EQ(Single().heroName->text, hero.nickname);
        EXPECT_EQ(Single().heroTitle->text, hero.title);
        EXPECT_EQ(Single().gachaShard->shardImage->sprite, hero.shardSprite);
        EXPECT_EQ(Single().gachaShard->shardAnim->currentState(), "Result_Solo_Rare");
        EXPECT_EQ(Single().plateAnim->currentState(), "Result_single_only_rare");
        EXPECT_EQ(Single().rarityImage->sprite, Result().GetRaritySprite(HeroRarity::Rare));
        // Exactly one of the three badges is on; Rare is at index 1.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Single().rarityImgList[i]->activeSelf(), i == 1);
        EXPECT_EQ(Single().shardText->gameObject()->activeSelf(), c.countShown) << c.shard;
        if (c.countShown) {
            EXPECT_EQ(Single().shardText->text, "x3");
        }
        EXPECT_EQ(Result().lastResult.front().shards, c.shard);
    }
    EXPECT_TRUE(LogHas("[L >> DEBUG]: Sprite On Rare"));
    EXPECT_EQ(Result().GetRaritySprite(static_cast<HeroRarity>(7)), "");
}

TEST_F(GachaResultTest, TenHeroesFillTheTenSlotsFewerHideTheRestAndATapHidesThePanel) {
    std::vector<VARNHero> heroes;
    // The modulo repeats heroes when fewer than ten are defined: with 4, position 4 is hero 0
    // again. The count must not be zero, or the modulo divides by zero.
    for (int i = 0; i < 10; ++i) heroes.push_back(Hero(i % Registry().GetVARNHeroCount()));
    UIManager::Instance()->ShowGachaResult(heroes);
    Frame();
    EXPECT_FALSE(Single().gameObject()->activeSelf());
    ASSERT_TRUE(Multi().gameObject()->activeSelf());
    ASSERT_EQ(Multi().gachaShardList.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // Slot i must show hero i, so the order of the list is kept.
        Shard_Gacha& slot = *Multi().gachaShardList[i].Get();
        EXPECT_TRUE(slot.gameObject()->activeSelf());
        EXPECT_EQ(slot.shardImage->sprite, heroes[i].shardSprite);
        EXPECT_EQ(slot.shardAnim->currentState(), Shard_Gacha::AnimState(heroes[i].rarity));
    }
    EXPECT_EQ(Result().lastResult.size(), 10u);

    // Nine heroes use slots 0 to 8. Slot 9 is still on from the ten before, so the screen has to
    // switch it off.
    heroes.resize(9);
    UIManager::Instance()->ShowGachaResult(heroes);
    Frame();
    EXPECT_FALSE(Multi().gachaShardList[9]->gameObject()->activeSelf());

    // A tap right after the result appeared is taken for the tap that opened it; a later one closes it.
    Result().closeArea->onClick.Invoke();
    // Only one frame has passed since the result was shown, so this click falls within the guard
    // time and is ignored.
    EXPECT_TRUE(Result().gameObject()->activeSelf());
    Seconds(GachaResult::TAP_GUARD_SECONDS);
    Result().closeArea->onClick.Invoke();
    // No frame is run after the click: the panel is hidden within the click itself.
    EXPECT_FALSE(Result().gameObject()->activeSelf());
}

}  // namespace
}  // namespace ulvo::testing
