// Engine-core costs: a busy frame, many fixed-step tasks, instantiating a template.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/component_type.h"
#include "platform/core/frame_loop.h"
#include "platform/core/object_template.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace ulvo {
namespace {

// Gives each benchmark object a little real work per frame: one read and one write of its
// transform. It also hosts the tasks below and is the component type named in the template's JSON.
class Drifter : public Component {
    ULVO_COMPONENT(Drifter)
public:
    float speed = 0.1f;
    // Only the template benchmark sets this, through the "$ref" in its JSON.
    Handle<GameObject> buddy;
    static void DescribeFields(FieldList<Drifter>& f);

protected:
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += speed * Time::deltaTime();
        transform().SetLocalPosition(p);
    }
};
void Drifter::DescribeFields(FieldList<Drifter>& f) {
    // These strings are the JSON keys, so renaming "buddy" here means changing the template below
    // too.
    f("speed", &Drifter::speed);
    f("buddy", &Drifter::buddy);
}
ULVO_REGISTER_COMPONENT(Drifter)

Task Sleeper() {
    // At 1/60 s a frame, one wait spans about 60,000 frames, so in nearly every frame the task is
    // merely pending.
    for (;;) co_await WaitForSeconds(1000.0f);
}

Task Ticker() {
    for (;;) co_await WaitForFixedUpdate();
}

// Target: at most 1 ms per frame.
void BM_FrameWith2000ObjectsAnd200Tasks(benchmark::State& state) {
    Scene scene;
    Scene::SetActive(&scene);
    FrameLoop loop(scene);
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("o" + std::to_string(i));
        Drifter* d = go->AddComponent<Drifter>();
        if (i < 200) d->StartTask(Sleeper());
    }
    // One untimed frame first, to keep the first frame's work out of the measure.
    loop.RunFrame(1 / 60.0);
    for (auto _ : state) loop.RunFrame(1 / 60.0);
    // Cleared while the local scene still exists, so that no pointer to it outlives the function.
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_FrameWith2000ObjectsAnd200Tasks)->Unit(benchmark::kMicrosecond);

// Target: at most 5 ms per fixed step.
void BM_TenThousandTasksWaitingOneFixedStep(benchmark::State& state) {
    Scene scene;
    Scene::SetActive(&scene);
    FrameLoop loop(scene);
    Drifter* host = GameObject::Create("host")->AddComponent<Drifter>();
    // One host for all tasks leaves a single component update beside the 10,000 resumptions.
    for (int i = 0; i < 10000; ++i) host->StartTask(Ticker());
    for (auto _ : state) loop.RunFrame(Time::kFixedDeltaTime);  // exactly one fixed step per frame
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_TenThousandTasksWaitingOneFixedStep)->Unit(benchmark::kMicrosecond);

// Target: at most 50 us for creating and destroying one instance.
void BM_Create50NodeTemplateInstance(benchmark::State& state) {
    Scene scene;
    Scene::SetActive(&scene);
    // The root refers to its first child, n0. With the 49 children n0 to n48 it makes 50 nodes.
    nlohmann::json root = {{"components", {{{"type", "Drifter"}, {"buddy", {{"$ref", "n0"}}}}}}};
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 49; ++i)
        children.push_back({{"name", "n" + std::to_string(i)}, {"components", {{{"type", "Drifter"}}}}});
    root["children"] = children;
    std::vector<std::string> errors;
    TemplateRef tpl = ObjectTemplate::FromJson(root, "Bench/Fifty", nullptr, errors);
    for (auto _ : state) {
        GameObject* go = tpl->Instantiate();
        Destroy(go);
        // No FrameLoop runs here, so the end-of-frame step is called by hand, and its cost counts
        // in the measure.
        scene.EndOfFrame(0);
    }
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_Create50NodeTemplateInstance)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ulvo
