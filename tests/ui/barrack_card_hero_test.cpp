// Barracks cards: shard thresholds, evolution and the star widget.
#include <gtest/gtest.h>

#include "battle/hero_actor.h"
#include "battle/menu_fixture.h"
#include "progression/resource_manager.h"
#include "ui/barrack_card_hero.h"
#include "ui/unlocked_card_hero.h"

namespace ulvo {
namespace {

// Drives one barracks card, hero 1 of Normal rarity, through shard gains and evolutions, and
// compares it with the hero actor in battle. Shards arrive through the registry or are set
// straight on the hero, and the card's text, stars and button must then agree with them. The
// accessors look the card up again on each call, so no test holds a stale widget.
class BarrackCardTest : public testing::MenuFixture {
protected:
    BarrackCard_Hero& Card() { return *UIManager::Instance()->GetBarrackHeroCard(1, HeroRarity::Normal); }
    HeroActor& Own() {
        // Ten shards are just enough to unlock a hero not owned yet. The short run that follows
        // gives the game time to bring in the actor before it is fetched.
        Registry().AddActiveVARNHeroes(1, HeroRarity::Normal, 0, 10, false);
        Seconds(0.1);
        return *Registry().GetVARNHero(1, HeroRarity::Normal);
    }
    std::string ShardText() { return Card().heroShard->text; }
    bool EvolveEnabled() { return Card().evolveBtn->interactable; }
    bool EvolveShown() { return Card().evolveBtn->gameObject()->activeSelf(); }
};

TEST_F(BarrackCardTest, AHeroNotOwnedCountsTowardTenAndTurnsOneStarWhenUnlocked) {
    EXPECT_EQ(ShardText(), "0/10");
    EXPECT_EQ(Card().GetStar(), 0);
    EXPECT_FALSE(EvolveEnabled());
    // The shards come as 9 and then 1 to show both sides of the threshold: 9/10 is still locked,
    // and the tenth unlocks the hero, is used up with the others and starts the count toward 30.
    Registry().AddActiveVARNHeroes(1, HeroRarity::Normal, 0, 9, false);
    EXPECT_EQ(ShardText(), "9/10");
    Registry().AddActiveVARNHeroes(1, HeroRarity::Normal, 0, 1, false);
    EXPECT_EQ(Card().GetStar(), 1);
    EXPECT_EQ(ShardText(), "0/30");
}

TEST_F(BarrackCardTest, EvolutionSpendsThirtyShardsPerStarAndRaisesTheHeroAtOnce) {
    struct Case {
        int32_t stars, shards;
        bool enabled;
        int32_t starsAfter, left;
        const char* shownAfter;
        bool buttonShownAfter;
    };
    // The price is 30 shards times the current stars. At 4 stars it is 120, so 130 shards leave 10
    // and the fifth star hides the button. At 5 stars nothing is spent, however many shards there
    // are.
    const Case cases[] = {
        {1, 29, false, 1, 29, "29/30", true},
        {1, 30, true, 2, 0, "0/60", true},
        {4, 130, true, 5, 10, "10/150", false},
        {5, 500, false, 5, 500, "500/150", false},
    };
    HeroActor& hero = Own();
    hero.level = 50;  // above the damage floor, where stars show
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shards);
        Card().SetStar(c.stars);
        // The card and the hero each hold a rating and both must start equal, because every row
        // reuses the same pair after the row before has changed them.
        hero.starRating = c.stars;
        hero.shards = c.shards;
        Card().ChangeShardText(c.shards);
        EXPECT_EQ(EvolveEnabled(), c.enabled);
        const BigInteger before = hero.Damage();
        // Evolve is called even where the button is disabled, so the rows at 29 shards and at 5
        // stars check that the method itself refuses.
        Card().Evolve();
        EXPECT_EQ(Card().GetStar(), c.starsAfter);
        EXPECT_EQ(hero.starRating, c.starsAfter) << "the hero fights with the new rating";
        EXPECT_EQ(hero.shards, c.left);
        EXPECT_EQ(ShardText(), c.shownAfter);
        EXPECT_EQ(EvolveShown(), c.buttonShownAfter);
        // Damage is compared only where a star was gained. It must differ at once, without a frame
        // in between.
        if (c.starsAfter > c.stars) {
            EXPECT_NE(hero.Damage(), before);
        }
    }
}

TEST_F(BarrackCardTest, TheStarWidgetClampsAndGreysItsPlaceholderAtZero) {
    StarRating& stars = *Card().star.Get();
    // Ratings above the top are cut to 5. The return to 2 at the end checks that the placeholder
    // gets its white back after the grey of zero.
    stars.SetStar(7);
    EXPECT_EQ(stars.GetStar(), 5);
    stars.SetStar(0);
    EXPECT_EQ(stars.GetStar(), 0);
    EXPECT_EQ(stars.starPlaceholder->color, StarRating::DISABLED_COLOR);
    stars.SetStar(2);
    EXPECT_EQ(stars.starPlaceholder->color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace ulvo
