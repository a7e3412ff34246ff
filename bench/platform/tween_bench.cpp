// Benchmarks of the per-frame cost of tweens, state animators and skeletal rigs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"

namespace {

using namespace ulvo;

constexpr float kFrame = 1 / 60.0f;

// Target: stepping 1,000 running tweens costs at most 100 us per frame (a tenth of the 1 ms frame
// budget of 2,000 active objects); no allocation per frame.
void BM_Step1000Tweens(benchmark::State& state) {
    Scene scene;
    Scene::SetActive(&scene);
    TweenManager tweens;
    TweenManager::Install(&tweens);
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("t" + std::to_string(i));
        // A mix of what the game runs: rises, scales and shakes, kept alive by endless loops.
        switch (i % 3) {
            case 0: Tween::MoveY(go, 3, 1.25f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tween::Scale(go, 0.01f, 0.1f).SetLoops(-1, LoopType::Restart).SetSnapping(i % 2 == 0); break;
            default: Tween::ShakeScale(go, 0.25f, 1, 10, 90, true).SetLoops(-1); break;
        }
    }
    for (auto _ : state) tweens.Step(kFrame, kFrame);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.SetLabel("target <= 100 us");
    TweenManager::Install(nullptr);
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_Step1000Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

AnimationClipRef BenchClip(const char* json) {
    std::vector<std::string> errors;
    return AnimationClip::FromJson(nlohmann::json::parse(json), "Loop", errors);
}

// Target: a frame of 200 animators and 100 rigs, three tracks each, costs at most 100 us.
void BM_Frame200Animators100Rigs(benchmark::State& state) {
    Scene scene;
    Scene::SetActive(&scene);
    FrameLoop loop{scene};
    const AnimationClipRef clip = BenchClip(R"({"length": 1, "loop": true, "tracks": [
        {"path": "Part", "property": "rotation", "keys": [[0, 0], [0.5, 45], [1, 0]]},
        {"path": "Part", "property": "scale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]},
        {"path": "", "property": "positionY", "keys": [[0, 0], [0.25, 0.1], [0.75, -0.1], [1, 0]]}]})");
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("a" + std::to_string(i));
        GameObject::Create("Part", go);
        auto* anim = go->AddComponent<Animator>();
        anim->states.push_back({"Loop", clip, 1});
        anim->Play("Loop");
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("r" + std::to_string(i));
        GameObject::Create("Part", go);
        auto* rig = go->AddComponent<SkeletonAnimation>();
        rig->animations.push_back(clip);
        rig->Play("Loop", true);
    }
    loop.RunFrame(kFrame);
    for (auto _ : state) loop.RunFrame(kFrame);
    state.SetLabel("target <= 100 us");
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_Frame200Animators100Rigs)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
