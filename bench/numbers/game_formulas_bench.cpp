// Benchmarks of the balance formulas that run on every spawn and every purchase.
#include <benchmark/benchmark.h>

#include "numbers/game_formulas.h"

namespace {

// Target: at most 0.5 ms (level 3500), at most 5 ms (level 10,000).
void BM_GetEnemyHealth(benchmark::State& state) {
    const auto level = static_cast<int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ulvo::GameFormulas::GetEnemyHealth(level, false));
    state.SetLabel(level == 3500 ? "target <= 0.5 ms" : level == 10000 ? "target <= 5 ms" : "");
}
BENCHMARK(BM_GetEnemyHealth)->Arg(326)->Arg(1000)->Arg(3500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Target: the whole table 1 to 5,000 within 2 s (the same computation as ulvo-tool balance health).
void BM_EnemyHealthTable1To5000(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t level = 1; level <= 5000; ++level) {
            benchmark::DoNotOptimize(ulvo::GameFormulas::GetEnemyHealth(level, false).ToString());
        }
    }
    state.SetLabel("target <= 2 s");
}
BENCHMARK(BM_EnemyHealthTable1To5000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
