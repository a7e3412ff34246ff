// State animation: playing states, boolean transitions, end-of-clip transitions and field tracks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/color.h"
#include "platform/core/component_type.h"
#include "platform/core/frame_loop.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"

namespace ulvo {
namespace {

// Plays animator states frame by frame and checks the fields, transforms and active flags that
// their tracks write. MakeMenu builds the menu from kMenuTemplate, whose tracks reach AnimSwatch
// by component and field name; the looping test builds its animator in code instead. Tests change
// state with SetBool or Play, then advance the loop in steps of 1/60 s. The fixture makes its
// scene active before any object is created and collects the platform log, where unknown names are
// reported.
constexpr double kFrame = 1 / 60.0;

// A tinted, fillable part, as an image is.
class AnimSwatch : public Component {
    ULVO_COMPONENT(AnimSwatch)
public:
    // Starts opaque white, so an alpha of 0 must come from the Closed clip, and a red still at 1
    // shows that the other channels were left alone.
    Color color{1, 1, 1, 1};
    float fillAmount = 1;
    // A bool driven by numeric keys: the Open clip writes 0 and then 1 to it.
    bool lit = false;
    // These strings are what a track's "field" refers to, so renaming one here means changing the
    // template as well.
    static void DescribeFields(FieldList<AnimSwatch>& f) {
        f("color", &AnimSwatch::color);
        f("fillAmount", &AnimSwatch::fillAmount);
        f("lit", &AnimSwatch::lit);
    }
};
// Makes the type known by name, which the template needs for its "AnimSwatch" component.
ULVO_REGISTER_COMPONENT(AnimSwatch)

// The full-screen menu: closed (transparent panel) and open (panel fades in), switched by "FullScreen";
// a one-shot "Punch" that returns to "Closed" by itself.
const char* kMenuTemplate = R"({
  "name": "Menu",
  "components": [ { "type": "Animator", "defaultState": "Closed",
    "states": [
      { "name": "Closed", "clip": { "tracks": [
          { "path": "Panel", "component": "AnimSwatch", "field": "color", "sub": 3, "keys": [[0, 0]] } ] } },
      { "name": "Open", "clip": { "name": "MenuOpen", "length": 0.5, "tracks": [
          { "path": "Panel", "component": "AnimSwatch", "field": "color", "sub": 3, "keys": [[0, 0], [0.5, 1]] },
          { "path": "Panel", "component": "AnimSwatch", "field": "lit", "keys": [[0, 0], [0.25, 1]] } ] } },
      { "name": "Punch", "clip": { "length": 0.3, "tracks": [
          { "path": "Panel", "property": "scale", "keys": [[0, 1], [0.15, 1.5], [0.3, 1]] },
          { "path": "Panel/Badge", "property": "active", "keys": [[0, 1], [0.3, 0]] } ] } } ],
    "parameters": [ { "name": "FullScreen", "value": false } ],
    "transitions": [
      { "from": "Closed", "to": "Open", "parameter": "FullScreen", "value": true },
      { "from": "*", "to": "Closed", "parameter": "FullScreen", "value": false },
      { "from": "Punch", "to": "Open", "atEnd": true } ] } ],
  "children": [ { "name": "Panel", "components": [ { "type": "AnimSwatch" } ],
                  "children": [ { "name": "Badge", "active": false } ] } ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        // The sink captures this fixture, so TearDown has to put the previous one back before log
        // is destroyed.
        previousSink = PlatformLog::SetSink([this](LogSeverity, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        PlatformLog::SetSink(previousSink);
        Scene::SetActive(nullptr);
    }
    void Run(double seconds) {
        // The small margin keeps rounding in the summed time from adding a frame: 0.2 s is 12
        // frames, and a sum just short of 0.2 would otherwise run a 13th.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) loop.RunFrame(kFrame);
    }
    GameObject* MakeMenu() {
        std::vector<std::string> errors;
        // Held by the fixture, so the template stays alive as long as the test uses its instance.
        menuTemplate = ObjectTemplate::FromJson(nlohmann::json::parse(kMenuTemplate), "UI/Menu", nullptr, errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        // Null when the template was rejected, so callers assert on the result before using it.
        return menuTemplate ? menuTemplate->Instantiate() : nullptr;
    }

    // Declared before loop, which is built from it, and therefore destroyed after it.
    Scene scene;
    FrameLoop loop{scene};
    std::shared_ptr<const ObjectTemplate> menuTemplate;
    std::vector<std::string> log;
    PlatformLog::Sink previousSink;
};

TEST_F(AnimatorTest, BooleanParameterSwitchesStatesAndTracksWriteFields) {
    GameObject* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    auto* anim = menu->GetComponent<Animator>();
    auto* panel = menu->Find("Panel")->GetComponent<AnimSwatch>();
    EXPECT_EQ(anim->currentState(), "Closed") << "the default state plays when the animator wakes";
    // No frame has run yet: waking alone wrote the Closed clip's single key over the default alpha
    // of 1.
    EXPECT_EQ(panel->color.a, 0);

    anim->SetBool("FullScreen", true);
    EXPECT_TRUE(anim->GetBool("FullScreen"));
    loop.RunFrame(kFrame);
    EXPECT_EQ(anim->currentState(), "Open");
    // Alpha rises from 0 to 1 over 0.5 s, so after about 0.2 s it is near 0.4. The bounds leave
    // room for the frame that made the transition, and lit is still short of its key at 0.25 s.
    Run(0.2);
    EXPECT_GT(panel->color.a, 0.3f);
    EXPECT_LT(panel->color.a, 0.6f);
    EXPECT_FALSE(panel->lit);
    Run(0.5);
    EXPECT_EQ(panel->color.a, 1) << "a one-shot clip holds its last key";
    EXPECT_TRUE(panel->lit);
    EXPECT_EQ(panel->color.r, 1) << "only the animated channel changes";
    // Time keeps counting after the clip has ended: about 0.7 s of a 0.5 s clip is roughly 1.4.
    EXPECT_GT(anim->normalizedTime(), 1);

    anim->SetBool("FullScreen", false);
    loop.RunFrame(kFrame);
    EXPECT_EQ(anim->currentState(), "Closed") << "the any-state transition";
    EXPECT_EQ(panel->color.a, 0);
    loop.RunFrame(kFrame);
    EXPECT_EQ(anim->currentState(), "Closed") << "an any-state transition does not re-enter its own target";

    EXPECT_FLOAT_EQ(anim->GetClipLength("MenuOpen"), 0.5f) << "by clip name";
    EXPECT_FLOAT_EQ(anim->GetClipLength("Punch"), 0.3f) << "by state name";
    EXPECT_EQ(anim->GetClipLength("Nothing"), 0);
}

TEST_F(AnimatorTest, PlayByNameRestartsAndAtEndTransitionsFollow) {
    GameObject* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    auto* anim = menu->GetComponent<Animator>();
    GameObject* panel = menu->Find("Panel");
    GameObject* badge = menu->Find("Panel/Badge");

    anim->SetBool("FullScreen", true);  // else the any-state transition takes Punch back to Closed
    EXPECT_TRUE(anim->Play("Punch"));
    // Badge is inactive in the template, so Play itself must have applied the key at time 0,
    // before any frame.
    EXPECT_TRUE(badge->activeSelf()) << "the first pose is written at once";
    // Nine frames bring Punch to its middle key, where the scale peaks at 1.5.
    Run(0.15);
    EXPECT_NEAR(panel->transform.localScale().x, 1.5f, 0.05f);
    EXPECT_TRUE(anim->Play("Punch"));
    EXPECT_EQ(anim->normalizedTime(), 0) << "playing the running state starts it over";
    // Longer than the 0.3 s clip, so the end is passed; counted from the first Play it would have
    // come sooner, hence the check for 0 above.
    Run(0.35);
    EXPECT_EQ(anim->currentState(), "Open") << "Punch leaves for Open at its end";
    // Open has no track for the scale or for Badge, so these values are Punch's last keys, which
    // must be written before the state is left.
    EXPECT_EQ(panel->transform.localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(badge->activeSelf());

    // Emptied so that the count below covers only the two lookups of "Missing".
    log.clear();
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(anim->currentState(), "Open") << "an unknown state changes nothing";
    EXPECT_FALSE(anim->GetBool("Missing"));
    EXPECT_EQ(log.size(), 2u) << "each unknown name is reported";

    // Shown again, the animator starts over in its default state.
    menu->SetActive(false);
    // The state is read before another frame runs, so no transition can have moved it on from the
    // default.
    menu->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Closed");
}

TEST_F(AnimatorTest, LoopingClipWrapsAndCurveTracksFollowTheirTangents) {
    GameObject* go = GameObject::Create("spinner");
    auto* anim = go->AddComponent<Animator>();
    std::vector<std::string> errors;
    AnimatorState spin;
    spin.name = "Spin";
    spin.clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 1, "loop": true, "tracks": [
        {"path": "", "property": "rotation", "keys": [[0, 0], [1, 360]]},
        {"path": "", "property": "positionY", "interpolation": "curve",
         "keys": [{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0}]}]})"),
                                        "Spin", errors);
    ASSERT_TRUE(errors.empty());
    // The state is added after the animator was created, so the test starts it by name and does
    // not rely on a default state.
    anim->states.push_back(spin);
    ASSERT_TRUE(anim->Play("Spin"));
    // A quarter of the 1 s loop turns 360 degrees into 90. The curve with flat ends gives 3s^2 -
    // 2s^3, about 0.156 at s = 0.25, which is below the straight line's 0.25.
    Run(0.25);
    EXPECT_NEAR(go->transform.localRotation(), 90, 1);
    // Flat tangents at both ends: an S curve, behind the straight line in the first quarter.
    EXPECT_LT(go->transform.localPosition().y, 0.25f);
    EXPECT_GT(go->transform.localPosition().y, 0.0f);
    // In total 1.25 s have been played: normalizedTime keeps the whole loop in its count, while
    // the tracks are read at 0.25 again. A clip that held its last key would stay at 360 degrees.
    Run(1.0);
    EXPECT_NEAR(anim->normalizedTime(), 1.25f, 0.02f);
    EXPECT_NEAR(go->transform.localRotation(), 90, 1) << "the second loop starts over";
}

}  // namespace
}  // namespace ulvo
