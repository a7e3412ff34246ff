// Benchmark of the maximum-mode purchase: counting and pricing as many levels as the gold allows.
#include <benchmark/benchmark.h>

#include "battle/upgrade_price.h"

namespace {

ulvo::Generator HeroCurve() {
    ulvo::Generator gen;
    gen.generatorName = "Hero";
    gen.initialCost = "10";
    gen.coefficient = 1.072f;
    return gen;
}

// Target: at most 5 ms with gold for 10,000 levels.
void BM_MaxPurchase10000Levels(benchmark::State& state) {
    const ulvo::Generator gen = HeroCurve();
    const ulvo::BigInteger money = ulvo::UpgradePrice::Sum(1, gen, 10000);
    for (auto _ : state) {
        const ulvo::MaxPurchase m = ulvo::UpgradePrice::Max(1, gen, money);
        if (m.levels != 10000) state.SkipWithError("wrong level count");
        benchmark::DoNotOptimize(m);
    }
    state.SetLabel("target <= 5 ms");
}
BENCHMARK(BM_MaxPurchase10000Levels)->Unit(benchmark::kMillisecond);

// Target: at most 50 us (a hundred levels, the largest fixed amount).
void BM_Price100Levels(benchmark::State& state) {
    const ulvo::Generator gen = HeroCurve();
    for (auto _ : state) benchmark::DoNotOptimize(ulvo::UpgradePrice::Sum(500, gen, 100));
    state.SetLabel("target <= 50 us");
}
BENCHMARK(BM_Price100Levels)->Unit(benchmark::kMicrosecond);

}  // namespace
