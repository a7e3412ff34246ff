// Taps, critical hits, coins, summoned heroes and pools, played in the real game scene.
#include "game_fixture.h"

#include <nlohmann/json.hpp>

#include "battle/coin.h"
#include "battle/coin_cluster.h"
#include "battle/hero_actor.h"
#include "battle/slash_tap.h"
#include "numbers/game_formulas.h"
#include "persistence/serialization_manager.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "ui/text_damage_float.h"

namespace ulvo {
namespace {

// Fixture for tests that play the real scene. The helpers look the running game up on each call,
// so StartGame() has to come before them; only a profile that the game should load is saved
// earlier than that.
class TapsAndLootTest : public testing::GameFixture {
protected:
    // Money is kept as text, so it is parsed into a BigInteger and the tests can subtract balances
    // exactly.
    BigInteger Gold() { return BigInteger::Parse(Game().playerData->money); }
    // Turns a world position into a screen position and feeds the button down in one frame and up
    // in the next, so the game sees a complete tap. Two frames have passed on return, which is why
    // callers can check the result straight away.
    void PressAt(Vec3 world) {
        const Vec3 screen = Camera::main()->WorldToScreenPoint(world);
        Input::BeginFrame();
        Input::FeedPointerButton(0, true, {screen.x, screen.y});
        loop().RunFrame(kFrame);
        Input::BeginFrame();
        Input::FeedPointerButton(0, false, {screen.x, screen.y});
        loop().RunFrame(kFrame);
    }
    SlashTap& Tapper() { return *scene().FindComponent<SlashTap>(); }
    // Relies on the last cluster found under the pool parent being the latest one spawned. Gives
    // null when there is none, so callers assert before using it.
    CoinCluster* NewestCluster() {
        std::vector<CoinCluster*> all;
        Registry().poolParent->GetComponentsInChildren(all);
        return all.empty() ? nullptr : all.back();
    }
};

TEST_F(TapsAndLootTest, EveryCoinOfABurstCreditsTheWholeBountyOnce) {
    StartGame();
    const BigInteger before = Gold();
    Registry().SpawnCoinParticle({0, 0, 5}, 24);
    CoinCluster* cluster = NewestCluster();
    ASSERT_NE(cluster, nullptr);
    const size_t coins = cluster->coins.size();
    ASSERT_GE(coins, 1u);
    EXPECT_EQ(Coin::InFlight(), static_cast<int>(coins));
    // The wait is derived from the cluster's own delay, so it still covers the whole burst if that
    // delay is tuned.
    Seconds(2 * cluster->delay + 1);
    // The bounty is paid per coin, not shared out: a burst of 5 coins worth 24 has to add 120.
    EXPECT_EQ(Gold() - before, BigInteger(24) * BigInteger(static_cast<int64_t>(coins)));
    EXPECT_EQ(Coin::InFlight(), 0);
    Seconds(5);
    EXPECT_EQ(Gold() - before, BigInteger(24) * BigInteger(static_cast<int64_t>(coins))) << "never twice";
}

TEST_F(TapsAndLootTest, TappingALyingCoinCollectsItWithoutASlash) {
    StartGame();
    Enemy* monster = Current();
    ASSERT_NE(monster, nullptr);
    const BigInteger health = monster->health;
    const BigInteger before = Gold();
    Registry().SpawnCoinParticle({-3, -2, 5}, 7);
    CoinCluster* cluster = NewestCluster();
    ASSERT_NE(cluster, nullptr);
    Seconds(1);  // the burst settles
    Coin* coin = cluster->coins.front().Get();
    ASSERT_NE(coin, nullptr);
    // The position is read only now because the coin moves during the burst; an earlier one would
    // make the tap miss it.
    PressAt(coin->transform().position());
    EXPECT_TRUE(coin->tapped);
    // The frames run by PressAt could already have drained a queued slash, so an empty queue
    // proves little alone. The monster's health is compared below for that reason.
    EXPECT_TRUE(Game().damageQueue.empty());
    Seconds(0.8);
    EXPECT_EQ(monster->health, health) << "no slash";
    // Exactly 7 means that only the tapped coin has paid by now; any others in the burst are still
    // waiting for their own collection.
    EXPECT_EQ(Gold() - before, BigInteger(7)) << "paid 0.7 s after the tap";
}

TEST_F(TapsAndLootTest, RunningCriticalChanceRisesByAQuarterAndResetsOnACritical) {
    StartGame();
    Hero& hero = *Game().playerHero;
    hero.critChance = 6;
    hero.critDmgMultiplier = 102.5f;  // a critical deals twice the damage
    hero.damage = 1000;
    SlashTap& tap = Tapper();
    // Zero stands for no running chance yet, so the next slash starts from the hero's own
    // critChance.
    tap.critTemp = 0;
    int criticals = 0, normals = 0;
    for (int i = 0; i < 60; ++i) {
        // Works out the chance this slash rolls against, before the call changes it. Starting from
        // 6, misses take it to 6.25, 6.5 and so on, and a critical puts it back to 6.
        const float before = tap.critTemp == 0 ? hero.critChance : std::min(tap.critTemp, 100.0f);
        Game().damageQueue.clear();
        // Slash() is called directly and no frame runs, so the battle loop cannot take the damage
        // before it is inspected.
        tap.Slash();
        ASSERT_EQ(Game().damageQueue.size(), 1u);
        if (Game().damageQueue.front() == BigInteger(2000)) {
            ++criticals;
            EXPECT_EQ(tap.critTemp, hero.critChance);
        } else {
            ++normals;
            EXPECT_EQ(Game().damageQueue.front(), BigInteger(1000));
            EXPECT_FLOAT_EQ(tap.critTemp, before + 0.25f);
        }
    }
    // Both branches must have run, or the checks inside them prove nothing. Without a critical the
    // chance would climb from 6 to 20.75 by the sixtieth tap, so a run with none is very unlikely.
    EXPECT_GT(criticals, 0);
    EXPECT_GT(normals, 0);

    hero.critChance = 150;  // above 100: every tap is critical
    tap.critTemp = 0;
    for (int i = 0; i < 5; ++i) {
        Game().damageQueue.clear();
        tap.Slash();
        EXPECT_EQ(Game().damageQueue.front(), BigInteger(2000));
    }
}

// Critical Mastery 300 puts the multiplier's whole part far past 32 bits (it used to wrap to
// -2^31, so every critical healed the monster and showed a negative number).
TEST_F(TapsAndLootTest, ASaveAtCriticalMastery300KillsWithCriticalsThatShowWhatTheyDeal) {
    PlayerProfile saved;
    saved.currentLevel = 300;
    saved.heroSlash = 1000;
    saved.heroCritical = 300;
    saved.heroLuck = 160;  // a chance above 100 %: every tap is critical
    ASSERT_TRUE(SerializationManager::Save(SerializationManager::SAVE_NAME, saved));
    StartGame();
    const Hero& hero = *Game().playerHero;
    ASSERT_EQ(hero.criticalMastery, 300);
    const BigInteger critical = GameFormulas::GetCriticalTapDamage(hero.damage, hero.critDmgMultiplier);
    // Confirms that the saved levels really push the multiplier beyond 32 bits; with smaller
    // values the rest of the test would pass without covering that case.
    ASSERT_GT(critical, hero.damage * BigInteger(INT32_MAX));

    // A monster that survives the hit loses exactly the number shown.
    Enemy* tough = Current();
    ASSERT_NE(tough, nullptr);
    // Three criticals' worth of health lets the monster survive one hit with exactly two left, so
    // the loss can be compared with the number shown.
    tough->maxHealth = tough->health = critical * BigInteger(3);
    PressAt(tough->transform().position());
    EXPECT_EQ(tough->health, critical * BigInteger(2));
    int shown = 0;
    for (const Handle<GameObject>& number : Registry().poolDictionary.at("TextDamageCritical")) {
        // The pool keeps its idle instances in the same list, and only the active ones are numbers
        // on screen.
        if (!number->activeInHierarchy()) continue;
        ++shown;
        EXPECT_EQ(number->GetComponent<TextDamageCriticalFloat>()->dmgText->text, critical.ToString());
    }
    EXPECT_EQ(shown, 1);

    // The stage's own monsters fall to one critical each.
    Game().DamageEnemy(tough->health);
    for (int kill = 1; kill <= 3; ++kill) {
        // The next monster takes time to appear after a kill, so this waits for one with health
        // left before aiming at it.
        ASSERT_TRUE(Until([&] { return Current() && Current()->health.Sign() > 0; }, 3));
        ASSERT_EQ(Current()->maxHealth, GameFormulas::GetEnemyHealth(300, false));
        PressAt(Current()->transform().position());
        // The tough monster finished off above was the first kill, so the count runs 2, 3, 4 here.
        EXPECT_EQ(Game().enemiesKilled, 1 + kill);
    }
}

// A hero built in code with a clip of one second, ranged or melee.
HeroActor* MakeHero(bool ranged, TemplateRef effect) {
    GameObject* go = GameObject::Create(ranged ? "Ranger" : "Brawler");
    auto* hero = go->AddComponent<HeroActor>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Attack";
    clip->length = 1.0f;
    hero->attackClip = clip;
    hero->properties.heroName = "Vorel";
    hero->level = 1;
    // The particle that is set is what makes the hero ranged or melee; the other one stays unset.
    if (ranged) hero->shotParticle = effect;
    else hero->meleeParticle = effect;
    return hero;
}

TEST_F(TapsAndLootTest, SummonedHeroesQueueDamageAfterTheirCycle) {
    StartGame();
    std::vector<std::string> errors;
    TemplateRef effect = ObjectTemplate::FromJson(nlohmann::json::object(), "Test/Effect", nullptr, errors);
    for (bool ranged : {true, false}) {
        SCOPED_TRACE(ranged ? "ranged" : "melee");
        Game().damageQueue.clear();
        // Keep the battle loop from taking the damage so the moment it is queued shows.
        Game().SetEnabled(false);
        HeroActor* hero = MakeHero(ranged, effect);
        const double start = Time::time();
        ASSERT_TRUE(Until([&] { return !Game().damageQueue.empty(); }, 6));
        const double took = Time::time() - start;
        // With the one-second clip a ranged hero's damage arrives half a second after a melee
        // hero's would.
        EXPECT_NEAR(took, ranged ? 3.5 : 3.0, 0.05);
        // The hero has to go before the next pass, or its attacks would fill the queue by which
        // the other kind is timed.
        Destroy(hero->gameObject());
        Game().SetEnabled(true);
        Frame();
    }
}

TEST_F(TapsAndLootTest, APoolHandsOutItsInstancesInARing) {
    StartGame();
    const size_t size = Registry().poolDictionary.at("Tap").size();
    GameObject* first = Registry().SpawnFromPool("Tap", {1, 1, 0});
    // Takes the remaining size - 1 instances, so the request after this loop has to wrap round to
    // the first one.
    for (size_t i = 1; i < size; ++i) Registry().SpawnFromPool("Tap", {0, 0, 0});
    GameObject* again = Registry().SpawnFromPool("Tap", {2, 3, 0});
    EXPECT_EQ(again, first);
    // A reused instance must be moved to the newly requested place, not left at its old x of 1.
    EXPECT_EQ(again->transform.position().x, 2);
    EXPECT_EQ(Registry().SpawnFromPool("NoSuchTag", {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace ulvo
