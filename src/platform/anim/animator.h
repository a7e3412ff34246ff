// State animation controller: named states each playing a clip, boolean parameters and transitions.
//
// In a template:
//   { "type": "Animator", "defaultState": "Closed",
//     "states": [ { "name": "Closed", "clip": "Animations/Menu/Closed" },
//                 { "name": "Open", "clip": { "length": 0.4, "tracks": [ ... ] } },
//                 "Animations/Menu/Punch" ],                 // a bare clip: the state takes its name
//     "parameters": [ { "name": "FullScreen", "value": false } ],
//     "transitions": [ { "from": "Closed", "to": "Open", "parameter": "FullScreen", "value": true },
//                      { "from": "*", "to": "Closed", "parameter": "FullScreen", "value": false },
//                      { "from": "Punch", "to": "Closed", "atEnd": true } ] }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/bound_clip.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;
    float speed = 1;  // playback rate; 2 plays the clip in half its length
};

struct AnimatorParameter {
    std::string name;
    bool value = false;  // the value the animator starts with
};

// Leaves "from" (a state name, or "" / "*" for any state other than "to") for "to" as soon as the
// parameter has value, or, with atEnd and no parameter, when the state's clip has played to its end.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    bool atEnd = false;
};

template <>
struct FieldTraits<AnimatorState> {
    static constexpr bool kHasReferences = false;
    static void Read(AnimatorState& v, const nlohmann::json& j, FieldReadContext& ctx);
};
template <>
struct FieldTraits<AnimatorParameter> {
    static constexpr bool kHasReferences = false;
    static void Read(AnimatorParameter& v, const nlohmann::json& j, FieldReadContext& ctx);
};
template <>
struct FieldTraits<AnimatorTransition> {
    static constexpr bool kHasReferences = false;
    static void Read(AnimatorTransition& v, const nlohmann::json& j, FieldReadContext& ctx);
};

// Switches are immediate (no blending). Playing a state starts its clip at time 0 and writes the
// first pose at once; a clip that does not loop holds its last pose. The animator runs after the
// ordinary components' Update and advances by game time (or real time with unscaledTime).
// Becoming active again restarts the default state; parameters keep their values.
class Animator : public Component {
    ULVO_COMPONENT(Animator)
public:
    static constexpr int kUpdateOrder = 1000;

    std::vector<AnimatorState> states;
    std::string defaultState;  // entered whenever the animator becomes active; "" for none
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    bool unscaledTime = false;

    static void DescribeFields(FieldList<Animator>& f);

    // Enters the state from its start. False (and a warning) when there is no such state.
    bool Play(std::string_view stateName);
    bool HasState(std::string_view stateName) const;
    // Name of the state playing, "" when none.
    const std::string& currentState() const;
    bool IsInState(std::string_view stateName) const { return currentState() == stateName; }
    // Time in the current state over its clip's length: 0.5 halfway through the first play, 1.5
    // halfway through the second loop; 0 without a state or for a clip of no length.
    float normalizedTime() const;

    // Parameters. An unknown name logs a warning and reads as false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Length in seconds of the clip of that name, or of the state of that name; 0 when none.
    float GetClipLength(std::string_view name) const;

    int UpdateOrder() const override { return kUpdateOrder; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Per-instance playback state; a clone starts afresh (its bindings must point into its own tree).
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        int current = -1;
        float time = 0;
        bool prepared = false;
        std::vector<BoundClip> clips;  // one per state, bound on first play
        struct Link {
            int from;  // -1: any state
            int to;
            int parameter;  // -1: at the end of the clip
            bool value;
        };
        std::vector<Link> links;
        std::vector<bool> values;
        size_t transitionCount = 0;
    };

    void Prepare();
    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    void Enter(int state);
    void SampleCurrent();
    // Takes the first transition whose condition holds; atEnd selects the end-of-clip kind.
    bool TryTransition(bool atEnd);

    Runtime run_;
};

}  // namespace ulvo
