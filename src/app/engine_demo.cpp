// The engine demo.
#include "app/engine_demo.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/application.h"
#include "platform/core/platform_log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/ray.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/event_system.h"

namespace ulvo {

void EngineDemo::DescribeFields(FieldList<EngineDemo>& f) {
    f("counterLabel", &EngineDemo::counterLabel);
    f("statusLabel", &EngineDemo::statusLabel);
    f("button", &EngineDemo::button);
    f("radial", &EngineDemo::radial);
    f("timerLabel", &EngineDemo::timerLabel);
    f("burstPoint", &EngineDemo::burstPoint);
    f("effects", &EngineDemo::effects);
    f("coinTemplate", &EngineDemo::coinTemplate);
    f("tapTemplate", &EngineDemo::tapTemplate);
    f("fillSeconds", &EngineDemo::fillSeconds);
    f("burstEvery", &EngineDemo::burstEvery);
}

bool EngineDemo::Build(Scene&) {
    TemplateLibrary* library = TemplateLibrary::Installed();
    TemplateRef demo = library ? library->Load("Demos/EngineDemo") : nullptr;
    if (!demo) {
        PlatformLog::Write(LogSeverity::Error, "the engine demo's template Demos/EngineDemo is missing");
        return false;
    }
    return demo->Instantiate() != nullptr;
}

void EngineDemo::Start() {
    if (Button* b = button.Get()) b->onClick.AddListener([this] { StartTask(ie_RunTask()); });
    StartTask(ie_Bursts());
}

// Runs once per click, in two stages around a wait. The button stays not interactable from the
// first line to the last, which keeps a second click from starting an overlapping run. The count
// goes up after the wait, so a run cut short before then adds nothing to clicks().
Task EngineDemo::ie_RunTask() {
    if (Button* b = button.Get()) b->interactable = false;
    if (Text* s = statusLabel.Get()) s->text = "Working…";
    co_await WaitForSeconds(0.6f);
    ++clicks_;
    if (Text* c = counterLabel.Get()) c->text = fmt::format("Clicks: {}", clicks_);
    if (Text* s = statusLabel.Get()) s->text = "<color=lime>Done</color>: press again";
    if (Button* b = button.Get()) b->interactable = true;
}

// Loops without end: a first burst after half a second, then one every burstEvery seconds.
// burstPoint is looked up again each round, so while it is empty a round is skipped and the loop
// carries on.
Task EngineDemo::ie_Bursts() {
    co_await WaitForSeconds(0.5f);
    for (;;) {
        if (GameObject* p = burstPoint.Get()) Burst(p->transform.position(), 6);
        co_await WaitForSeconds(burstEvery);
    }
}

void EngineDemo::Burst(Vec3 at, int count) {
    if (!coinTemplate) return;
    for (int i = 0; i < count; ++i) {
        GameObject* coin = coinTemplate->Instantiate(effects.Get());
        coin->transform.SetPosition({at.x + Random::Range(-0.2f, 0.2f), at.y + Random::Range(-0.1f, 0.1f), 0});
        if (auto* body = coin->GetComponent<Rigidbody2D>()) {
            // An impulse changes velocity by impulse / mass, so multiplying by the mass gives
            // heavy and light coins the same launch: 5 to 8 units per second upwards, up to 2.5 to
            // either side.
            body->AddForce(Vec2{Random::Range(-2.5f, 2.5f), Random::Range(5.0f, 8.0f)} * body->mass(),
                           ForceMode2D::Impulse);
            body->SetAngularVelocity(Random::Range(-360.0f, 360.0f));
        }
        // With the default burstEvery of 4 seconds, the coins of one timed burst are gone before
        // the next.
        Destroy(coin, 3.5f);
    }
}

void EngineDemo::SpawnTap(Vec3 at) {
    if (!tapTemplate) return;
    GameObject* tap = tapTemplate->Instantiate(effects.Get());
    tap->transform.SetPosition({at.x, at.y, -1});
    tap->transform.SetLocalScale({0.6f, 0.6f, 1});
    Tween::Scale(tap, 1.6f, 0.5f);
    UiTweens::Fade(tap->GetComponent<SpriteRenderer>(), 0, 0.5f);
    // Destroyed after the fade whether or not a tween manager runs.
    Destroy(tap, 0.55f);
}

void EngineDemo::Update() {
    // The remainder restarts the fill at each full turn: at 7.5 seconds with fillSeconds 3 it is
    // 1.5, which fills half. fillSeconds is the divisor and must not be 0.
    if (Image* fill = radial.Get())
        fill->fillAmount = std::fmod(static_cast<float>(Time::time()), fillSeconds) / fillSeconds;
    // Whole seconds that wrap each minute: 125.8 becomes 125, shown as 5.
    if (Text* t = timerLabel.Get()) t->text = std::to_string(static_cast<int>(Time::time()) % 60);
    if (Input::GetKeyDown(Key::Escape)) Application::Quit(0);
    // Everything below is for a tap outside the UI; work needed each frame belongs above this
    // return.
    if (!Input::GetMouseButtonDown(0) || EventSystem::current().IsPointerOverGameObject()) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Where the ray through the pointer meets the plane z = 0.
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    float enter = 0;
    if (!Plane({0, 0, 1}, {0, 0, 0}).Raycast(ray, enter)) return;
    const Vec3 at = ray.GetPoint(enter);
    SpawnTap(at);
    Burst(at, 3);
}

ULVO_REGISTER_COMPONENT(EngineDemo)

}  // namespace ulvo
