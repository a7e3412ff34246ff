// Benchmark of the short number form of very long amounts.
#include <benchmark/benchmark.h>

#include "numbers/big_int_postfix.h"

namespace {

// Target: at most 50 us for a 10,000-digit number.
void BM_ShortForm(benchmark::State& state) {
    const auto digits = static_cast<uint32_t>(state.range(0));
    const ulvo::BigInteger x = ulvo::BigInteger::PowerOfTen(digits - 1) * ulvo::BigInteger(7) + ulvo::BigInteger(12345);
    for (auto _ : state) benchmark::DoNotOptimize(ulvo::BigIntPostfix::ShortForm(x));
    state.SetLabel(digits == 10000 ? "target <= 50 us" : "");
}
BENCHMARK(BM_ShortForm)->Arg(12)->Arg(468)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
