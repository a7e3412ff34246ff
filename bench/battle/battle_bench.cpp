// The battle's costs: a busy frame's logic, drawing it in software, and one tap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "battle/hero_actor.h"
#include "battle/slash_tap.h"
#include "platform/headless/offscreen_target.h"
#include "platform/render/renderer.h"
#include "platform/ui/frame_renderer.h"
#include "support/game_harness.h"

namespace ulvo {
namespace {

// The game after start-up with 30 summoned heroes attacking, 10 coin bursts in flight and 20
// floating numbers.
void FillTheBattlefield(testing::GameHarness& game) {
    TemplateLibrary& templates = game.templates;
    const std::vector<TemplateRef> heroes = templates.LoadAll("VARNHeroes");
    for (int i = 0; i < 30; ++i) {
        GameObject* go = heroes[static_cast<size_t>(i) % heroes.size()]->Instantiate(game.Registry().heroParent.Get());
        if (auto* hero = go->GetComponent<HeroActor>()) {
            const VARNHero* definition = game.Registry().GetRawVARNHero(i % game.Registry().GetVARNHeroCount());
            hero->properties = *definition;
            hero->level = 10;
            hero->elapsedTime = static_cast<float>(i) * 0.07f;  // spread the attacks over the cycle
        }
    }
    game.Game().currentEnemy->maxHealth = BigInteger::PowerOfTen(30);
    game.Game().currentEnemy->health = BigInteger::PowerOfTen(30);  // it must not die meanwhile
    game.Seconds(0.5);
}

// Keeps about 10 coin bursts (each lives about 10 s) and 20 floating numbers (about 1.25 s) in the air.
void KeepLootAndNumbersFlying(testing::GameHarness& game, int frame) {
    if (frame % 60 == 0) game.Registry().SpawnCoinParticle({static_cast<float>(frame / 60 % 5) - 2, 0, 5}, 1000);
    if (frame % 4 == 0) game.Registry().SpawnDamageText(frame % 16 == 0);
}

// Fills the battlefield, lets ten seconds pass so that the loot reaches a steady state, then
// times one frame per iteration; the counters give the median and the 99th percentile frame.
void PlayLoadedFrames(testing::GameHarness& game, benchmark::State& state) {
    FillTheBattlefield(game);
    int frame = 0;
    for (int i = 0; i < 600; ++i) KeepLootAndNumbersFlying(game, frame++), game.Frame();
    std::vector<double> ms;
    for (auto _ : state) {
        KeepLootAndNumbersFlying(game, frame++);
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// The game drawn at 540x960 by the software renderer, incrementally or whole.
void PlayDrawnFrames(benchmark::State& state, bool incremental) {
    testing::GameHarness game(incremental ? "bench-drawn" : "bench-drawn-whole");
    std::string error;
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(540, 960, error);
    if (!target || !game.StartGame()) {
        state.SkipWithError(("no offscreen target or no game: " + error).c_str());
        return;
    }
    Renderer::Install(&target->renderer());
    FrameRenderer drawing(&target->renderer());
    drawing.SetIncremental(incremental);
    game.loop.AddSystem(&drawing);
    PlayLoadedFrames(game, state);
    if (incremental)
        state.counters["redrawn_share"] = static_cast<double>(drawing.lastRedraw().pixels) / (540.0 * 960.0);
    game.loop.RemoveSystem(&drawing);
    Renderer::Install(nullptr);
}

// Target: at most 2 ms per frame.
void BM_BattleFrameLogic(benchmark::State& state) {
    testing::GameHarness game("bench-logic");
    if (!game.StartGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    PlayLoadedFrames(game, state);
}
BENCHMARK(BM_BattleFrameLogic)->Unit(benchmark::kMicrosecond);

// Target: p50 at most 8 ms and p99 at most 12 ms per frame, drawn by the software renderer at
// 540x960 (only what changed is drawn again).
void BM_BattleFrameDrawn(benchmark::State& state) { PlayDrawnFrames(state, true); }
BENCHMARK(BM_BattleFrameDrawn)->Unit(benchmark::kMillisecond);

// The same frames drawn whole every time: the baseline of BM_BattleFrameDrawn.
void BM_BattleFrameDrawnWhole(benchmark::State& state) { PlayDrawnFrames(state, false); }
BENCHMARK(BM_BattleFrameDrawnWhole)->Unit(benchmark::kMillisecond);

// Target: at most 50 us from the slash to the queued damage and the spawned effects, with no
// pooled object created.
void BM_Tap(benchmark::State& state) {
    testing::GameHarness game("bench-tap");
    if (!game.StartGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    SlashTap* tap = game.scene.FindComponent<SlashTap>();
    Hero& hero = *game.Game().playerHero;
    hero.critChance = 0;  // ordinary taps: the critical burst is not a pooled effect
    const size_t objectsBefore = ObjectTable::LiveCount();
    for (auto _ : state) {
        tap->critTemp = 0;
        tap->Slash();
        // Frames go on between taps, as in play, so effects end and pools turn over.
        state.PauseTiming();
        game.Game().damageQueue.clear();
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["objectsCreated"] = static_cast<double>(ObjectTable::LiveCount() - objectsBefore);
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ulvo
