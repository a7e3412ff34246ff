// The roster codes' cost on the frame: reading codes of 200 heroes, every barracks card and 50
// artifacts at start-up, and building them again for a save, paced over fixed steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "persistence/aes_encryption_base.h"
#include "persistence/rest_manager.h"
#include "persistence/roster_letters.h"
#include "support/frame_timing.h"
#include "support/game_harness.h"

namespace ulvo {
namespace {

using Clock = std::chrono::steady_clock;

// A code of count entries over the content's definitions (repeats update the owned one).
AESEncryption_Base::AESEncryptedText HeroCode(ResourceManager& registry, int count, const std::string& passphrase) {
    std::vector<RosterCodeEntry> entries;
    for (int i = 0; i < count; ++i) {
        const VARNHero& hero = *registry.GetRawVARNHero(i % registry.GetVARNHeroCount());
        entries.push_back({std::string(RARITY_LETTERS.Name(hero.rarity)), {hero.id, 1 + i}});
    }
    return *AESEncryption_Base::Encrypt(RosterCode::Build(entries), passphrase);
}

AESEncryption_Base::AESEncryptedText ArtifactCode(int count, const std::string& passphrase) {
    std::vector<RosterCodeEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({std::string(CLASS_LETTERS.Name(ArtifactClass::CLASS_C)), {1 + i % 4, 1 + i}});
    return *AESEncryption_Base::Encrypt(RosterCode::Build(entries), passphrase);
}

// Plays frames until the task ends; the longest frame in milliseconds.
double LongestFrameOf(testing::GameHarness& game, RestManager& rest, Task task) {
    return bench::LongestFrameUntilDone(game, rest.StartTask(std::move(task)));
}

// Target: no frame over 16 ms while the codes are read and written. Reports the longest frame of
// each and the median ordinary frame of the same run.
void BM_RosterCodesReadAndWritten(benchmark::State& state) {
    for (auto _ : state) {
        testing::GameHarness game("bench-roster-codes");
        if (!game.StartGame()) {
            state.SkipWithError("the game did not start");
            return;
        }
        RestManager& rest = *RestManager::Instance();
        const double baseline = bench::MedianFrameMs(game);
        const auto heroes = HeroCode(game.Registry(), 200, rest.rosterPassphrase);
        const auto artifacts = ArtifactCode(50, rest.rosterPassphrase);
        const auto start = Clock::now();
        double longest = LongestFrameOf(game, rest, rest.DecodeHeroCode(heroes.EncryptedText, heroes.IV));
        longest = std::max(longest,
                           LongestFrameOf(game, rest, rest.DecodeArtifactCode(artifacts.EncryptedText, artifacts.IV)));
        longest = std::max(longest, LongestFrameOf(game, rest, rest.LocalSaveHero()));
        longest = std::max(longest, LongestFrameOf(game, rest, rest.LocalSaveBarrack()));
        longest = std::max(longest, LongestFrameOf(game, rest, rest.LocalSaveArtifact()));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["longest_frame_ms"] = longest;
        state.counters["baseline_frame_ms"] = baseline;
        state.counters["longest_vs_baseline"] = longest / baseline;
    }
}
BENCHMARK(BM_RosterCodesReadAndWritten)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
}  // namespace ulvo
