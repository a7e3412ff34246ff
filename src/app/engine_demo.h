// The engine demo (`ulvo --demo engine`): a background and a sprite, a colour-tagged title, a
// button whose click runs a staged task, an animated radial fill, coins bursting with Box2D, and a
// fading tap effect wherever the player taps outside the UI.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/object_template.h"
#include "platform/render/sprite_renderer.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class Scene;

class EngineDemo : public Component {
    ULVO_COMPONENT(EngineDemo)
public:
    Handle<Text> counterLabel;
    Handle<Text> statusLabel;
    Handle<Button> button;
    Handle<Image> radial;
    Handle<Text> timerLabel;
    Handle<GameObject> burstPoint;
    Handle<GameObject> effects;  // parent of spawned coins and tap effects
    TemplateRef coinTemplate;
    TemplateRef tapTemplate;
    float fillSeconds = 3;  // one turn of the radial fill
    float burstEvery = 4;   // seconds between coin bursts

    static void DescribeFields(FieldList<EngineDemo>& f);

    // Instantiates the demo's template ("Demos/EngineDemo") in scene.
    static bool Build(Scene& scene);

    int clicks() const { return clicks_; }

protected:
    void Start() override;
    void Update() override;

private:
    Task ie_RunTask();
    Task ie_Bursts();
    void Burst(Vec3 at, int count);
    void SpawnTap(Vec3 at);

    int clicks_ = 0;
};

}  // namespace ulvo
