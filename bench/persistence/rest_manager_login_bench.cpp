// A login's cost on the frame: an account of 200 heroes and 50 artifacts restored from the
// answer of a scripted server, paced over fixed steps.
#include <benchmark/benchmark.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "persistence/credential_store.h"
#include "persistence/rest_manager.h"
#include "support/frame_timing.h"
#include "support/game_harness.h"
#include "support/scripted_responder.h"

namespace ulvo {
namespace {

using Clock = std::chrono::steady_clock;

// An account answer with heroCount heroes and artifactCount artifacts over the content's
// definitions (repeats update the owned one).
std::string LargeAccount(const ResourceManager& registry, int heroCount, int artifactCount) {
    nlohmann::json commons = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) commons.push_back({{"pivot", {{"level", 1 + i}}}});
    nlohmann::json heroes = nlohmann::json::array();
    for (int i = 0; i < heroCount; ++i)
        heroes.push_back({{"slug", registry.GetRawVARNHero(i % registry.GetVARNHeroCount())->slug},
                          {"pivot", {{"current_level", 1 + i}, {"current_star", 1}, {"current_shard", i}}}});
    nlohmann::json artifacts = nlohmann::json::array();
    for (int i = 0; i < artifactCount; ++i)
        artifacts.push_back(
            {{"id", registry.artifactList[i % registry.artifactList.size()].slugId}, {"pivot", {{"level", 1 + i}}}});
    const nlohmann::json certificates = {{{"pivot", {{"amount", "500"}}}}, {{"pivot", {{"amount", "900"}}}}};
    return nlohmann::json{{"code", 200},
                          {"data",
                           {{"profile", {{"stage", 40}, {"wave", 2}, {"coin", 100000}, {"token", "t"}}},
                            {"commons", commons},
                            {"heroes", heroes},
                            {"artifacts", artifacts},
                            {"certificates", certificates}}}}
        .dump();
}

// Target: no frame over 16 ms during the login. Reports the longest frame and the median
// ordinary frame of the same run.
void BM_LoginRestoresALargeAccount(benchmark::State& state) {
    CredentialStore::UseBackend(CredentialBackend::File);
    for (auto _ : state) {
        testing::GameHarness game("bench-login");
        testing::ScriptedResponder server;
        if (!game.StartGame()) {
            state.SkipWithError("the game did not start");
            return;
        }
        RestManager& rest = *RestManager::Instance();
        rest.apiBase = server.BaseUrl();
        server.Answer("POST", "/api/v1/auth/login", 200, LargeAccount(game.Registry(), 200, 50));
        const double baseline = bench::MedianFrameMs(game);
        const auto start = Clock::now();
        const double longest = bench::LongestFrameUntilDone(game, rest.StartTask(rest.GuestLogin()));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!rest.onLogin) state.SkipWithError("the login did not succeed");
        state.counters["longest_frame_ms"] = longest;
        state.counters["baseline_frame_ms"] = baseline;
        state.counters["longest_vs_baseline"] = longest / baseline;
    }
    CredentialStore::UseBackend(CredentialBackend::Automatic);
}
BENCHMARK(BM_LoginRestoresALargeAccount)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
}  // namespace ulvo
