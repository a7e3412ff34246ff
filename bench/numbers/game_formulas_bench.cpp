// Benchmarks of the balance formulas that run on every spawn and every purchase.
#include <benchmark/benchmark.h>

#include "numbers/game_formulas.h"
#include "support/enemy_health_reference.h"

namespace {

// Target: at most 0.1 ms (level 3500), at most 5 ms (level 10,000).
void BM_GetEnemyHealth(benchmark::State& state) {
    const auto level = static_cast<int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ulvo::GameFormulas::GetEnemyHealth(level, false));
    state.SetLabel(level == 3500 ? "target <= 0.1 ms" : level == 10000 ? "target <= 5 ms" : "");
}
BENCHMARK(BM_GetEnemyHealth)
    ->Arg(326)
    ->Arg(1000)
    ->Arg(3500)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// Target: the whole table 1 to 5,000 within 2 s (the same computation as ulvo-tool balance health),
// and at least 20 times faster than BM_EnemyHealthTable1To5000Reference.
void BM_EnemyHealthTable1To5000(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t level = 1; level <= 5000; ++level) {
            benchmark::DoNotOptimize(ulvo::GameFormulas::GetEnemyHealth(level, false).ToString());
        }
    }
    state.SetLabel("target <= 2 s");
}
BENCHMARK(BM_EnemyHealthTable1To5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same table by the rule as written (support/enemy_health_reference.h: exact fractions in
// lowest terms, each level's growing product multiplied factor by factor afresh): the baseline of
// BM_EnemyHealthTable1To5000, which must be at least 20 times faster.
void BM_EnemyHealthTable1To5000Reference(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t level = 1; level <= 5000; ++level) {
            ulvo::testing::EnemyHealthReference reference;
            benchmark::DoNotOptimize(reference.Health(level, false).ToString());
        }
    }
    state.SetLabel("baseline of BM_EnemyHealthTable1To5000");
}
BENCHMARK(BM_EnemyHealthTable1To5000Reference)->Unit(benchmark::kMillisecond)->Iterations(1);

// Target: at most 50 us at level 10,000.
void BM_GetUpgradeCost(benchmark::State& state) {
    ulvo::Generator gen;
    gen.generatorName = "Hero";
    gen.initialCost = "10";
    gen.coefficient = 1.07f;
    const auto level = static_cast<int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ulvo::GameFormulas::GetUpgradeCost(level, gen, 1));
    state.SetLabel(level == 10000 ? "target <= 50 us" : "");
}
BENCHMARK(BM_GetUpgradeCost)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
