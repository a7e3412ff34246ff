// 2D physics cost: one fixed step of a crowded coin burst.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace ulvo {
namespace {

GameObject* Wall(const char* name, Vec3 at, Vec3 scale) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    go->transform.SetLocalScale(scale);
    go->AddComponent<BoxCollider2D>();
    return go;
}

// A walled arena with kBodies bodies (half circles, half boxes) bursting outwards from a cluster.
struct Arena {
    static constexpr int kBodies = 200;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::unique_ptr<PhysicsWorld2D> world;

    Arena() {
        Scene::SetActive(scene.get());
        world = std::make_unique<PhysicsWorld2D>();
        world->SetAllowSleeping(false);
        Wall("floor", {0, -1, 0}, {12, 1, 1});
        Wall("left", {-6, 5, 0}, {1, 12, 1});
        Wall("right", {6, 5, 0}, {1, 12, 1});
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = GameObject::Create("coin" + std::to_string(i));
            const int row = i / 20, column = i % 20;
            // A 20 x 10 grid of touching-free slots around (0, 4), like an authored cluster.
            go->transform.SetPosition(
                {static_cast<float>(column) * 0.35f - 3.3f, 2.5f + static_cast<float>(row) * 0.35f, 0});
            auto* rb = go->AddComponent<Rigidbody2D>();
            if (i % 2) go->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
            else go->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
            const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
            rb->AddForce({std::cos(angle) * 4, std::sin(angle) * 4 + 2}, ForceMode2D::Impulse);
        }
    }
    ~Arena() {
        world.reset();
        scene.reset();
        Scene::SetActive(nullptr);
    }
};

// Target: at most 0.5 ms per step. One iteration is one fixed step (transform sync, Box2D, write
// back). Sleeping is off so every step simulates all 200 bodies, and the arena starts afresh every
// 300 steps (6 s) so the measure covers the burst, the fall and the pile alike.
void BM_Step200Bodies(benchmark::State& state) {
    constexpr int kStepsPerRun = 300;
    auto arena = std::make_unique<Arena>();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            arena.reset();
            arena = std::make_unique<Arena>();
            steps = 0;
            state.ResumeTiming();
        }
        arena->world->FixedStep();
        ++steps;
    }
}
BENCHMARK(BM_Step200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ulvo
