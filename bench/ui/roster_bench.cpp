// The roster's costs: making the cards at start-up, a battle frame with many summoned heroes,
// and a maximum-mode purchase over thousands of levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/hero_actor.h"
#include "battle/upgrade_price.h"
#include "numbers/game_formulas.h"
#include "support/game_harness.h"
#include "ui/hero_page.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/unlocked_card_hero.h"

namespace ulvo {
namespace {

using Clock = std::chrono::steady_clock;

double FrameMilliseconds(testing::GameHarness& game) {
    const auto start = Clock::now();
    game.Frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Frames of a game that has started, for the baseline of the same run.
double BaselineFrame(testing::GameHarness& game) {
    std::vector<double> frames;
    for (int i = 0; i < 120; ++i) frames.push_back(FrameMilliseconds(game));
    return Median(frames);
}

// Target: every frame under 16 ms while all barracks cards and 200 owned-hero cards are made,
// three cards a frame as start-up paces them. Reports the longest frame and its ratio to an
// ordinary frame of the same run; the time is that of all the card frames.
void BM_RosterCardsAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        testing::GameHarness game("bench-cards");
        if (!game.StartGame()) {
            state.SkipWithError("the game did not start");
            return;
        }
        UIManager& ui = *UIManager::Instance();
        ResourceManager& registry = game.Registry();
        const double baseline = BaselineFrame(game);
        const auto start = Clock::now();
        double longest = 0;
        const int definitions = registry.GetVARNHeroCount();
        const int cards = definitions + 200;
        for (int i = 0; i < cards;) {
            for (int k = 0; k < 3 && i < cards; ++k, ++i) {
                const VARNHero& hero = *registry.GetRawVARNHero(i % definitions);
                if (i < definitions) ui.AddBarrackCard(hero);
                else ui.AddVARNHeroesCard(hero, 1 + i);
            }
            longest = std::max(longest, FrameMilliseconds(game));
        }
        // The cards' own set-up ends two fixed steps later.
        for (int i = 0; i < 10; ++i) longest = std::max(longest, FrameMilliseconds(game));
        state.counters["longest_frame_ms"] = longest;
        state.counters["baseline_frame_ms"] = baseline;
        state.counters["longest_vs_baseline"] = longest / baseline;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_RosterCardsAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The game with count summoned heroes in battle, attacks spread over the cycle, and a monster
// that does not die meanwhile.
void FieldHeroes(testing::GameHarness& game, int count) {
    ResourceManager& registry = game.Registry();
    const int definitions = registry.GetVARNHeroCount();
    for (int i = 0; i < definitions; ++i) {
        const VARNHero& hero = *registry.GetRawVARNHero(i);
        registry.AddActiveVARNHeroes(hero.id, hero.rarity, 25, 0, true);
    }
    // More heroes than definitions: further copies of the battle actors, as a large roster would field.
    const std::vector<TemplateRef> templates = game.templates.LoadAll("VARNHeroes");
    for (int i = definitions; i < count; ++i) {
        GameObject* go = templates[static_cast<size_t>(i) % templates.size()]->Instantiate(registry.heroParent.Get());
        if (auto* hero = go->GetComponent<HeroActor>()) {
            hero->properties = *registry.GetRawVARNHero(i % definitions);
            hero->level = 25;
        }
    }
    int i = 0;
    for (const Handle<HeroActor>& h : registry.activeVarnHeroList)
        if (HeroActor* hero = h.Get()) {
            hero->gameObject()->SetActive(i < count);
            hero->elapsedTime = static_cast<float>(i++) * 0.05f;
        }
    game.Game().currentEnemy->maxHealth = BigInteger::PowerOfTen(40);
    game.Game().currentEnemy->health = BigInteger::PowerOfTen(40);
    game.Seconds(3);
}

// Target: at most 1 ms of game logic per frame with 50 summoned heroes attacking (argument 50);
// argument 0 is the baseline frame of the same binary.
void BM_BattleFrameWithSummonedHeroes(benchmark::State& state) {
    testing::GameHarness game("bench-heroes");
    if (!game.StartGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    FieldHeroes(game, static_cast<int>(state.range(0)));
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_BattleFrameWithSummonedHeroes)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// Target: at most 5 ms for the maximum-mode price on a hero card with gold for 10,000 levels
// (argument 10000); argument 1 is the baseline of one level.
void BM_HeroCardMaxBuy(benchmark::State& state) {
    testing::GameHarness game("bench-maxbuy");
    if (!game.StartGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    ResourceManager& registry = game.Registry();
    registry.AddActiveVARNHeroes(1, HeroRarity::Normal, 1, 0, true);
    game.Seconds(0.1);
    UIManager& ui = *UIManager::Instance();
    HeroPage& page = *ui.gameMenu->heroPage.Get();
    page.gameObject()->SetActive(true);
    page.ShowHeroes();
    game.Frame();
    UnlockedCard_Hero& card = *ui.GetVARNHeroCard(1, HeroRarity::Normal);
    const Generator& gen = *registry.GetGenerator("Vorel");
    const int32_t levels = static_cast<int32_t>(state.range(0));
    const BigInteger money = UpgradePrice::HeroSum(1, gen, levels);
    for (auto _ : state) card.ChangeHeroUpgradeCost(money);
    if (card.buyMultiplier != levels) state.SkipWithError("the gold did not buy the expected levels");
}
BENCHMARK(BM_HeroCardMaxBuy)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ulvo
