/*
 * Reads states, parameters and transitions from JSON and runs them as a state machine over bound
 * clips. Prepare turns the names in transitions into indices and sizes the per-state and
 * per-parameter arrays in run_, so it comes before anything that indexes them. Play, OnEnable and
 * TryTransition all switch through Enter, which rewinds the time and samples at once. Update tests
 * parameters, advances the time, samples, then tests for the end of the clip.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "platform/core/time.h"

namespace ulvo {

void FieldTraits<AnimatorState>::Read(AnimatorState& v, const nlohmann::json& j, FieldReadContext& ctx) {
    // A bare clip (a path or a clip object without "clip") is a state named after its clip.
    if (j.is_string() || (j.is_object() && !j.contains("clip"))) {
        FieldTraits<AnimationClipRef>::Read(v.clip, j, ctx);
        // A clip that could not be read leaves the name as it was, so an empty name is reported in
        // addition to the clip's own problem.
        if (v.clip) v.name = v.clip->name;
        if (v.name.empty()) ctx.Error("a state needs a name");
        return;
    }
    if (!j.is_object()) {
        ctx.Error("a state must be a clip or {\"name\", \"clip\"}");
        return;
    }
    FieldTraits<AnimationClipRef>::Read(v.clip, j["clip"], ctx);
    v.name = j.value("name", v.clip ? v.clip->name : std::string{});
    // A speed that is missing or not a number keeps the default of 1.
    if (auto it = j.find("speed"); it != j.end() && it->is_number()) v.speed = it->get<float>();
    if (v.name.empty()) ctx.Error("a state needs a name");
}

void FieldTraits<AnimatorParameter>::Read(AnimatorParameter& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_string()) {
        v.name = j.get<std::string>();
        return;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        ctx.Error("a parameter must be a name or {\"name\", \"value\"}");
        return;
    }
    v.name = j["name"].get<std::string>();
    if (auto it = j.find("value"); it != j.end()) FieldTraits<bool>::Read(v.value, *it, ctx);
}

void FieldTraits<AnimatorTransition>::Read(AnimatorTransition& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
        ctx.Error("a transition needs \"to\"");
        return;
    }
    v.from = j.value("from", std::string{});
    v.to = j["to"].get<std::string>();
    v.parameter = j.value("parameter", std::string{});
    v.value = j.value("value", true);
    v.atEnd = j.value("atEnd", false);
    // With both a parameter and atEnd the transition is accepted, and Prepare files it as a
    // parameter transition.
    if (v.parameter.empty() && !v.atEnd) ctx.Error("a transition needs a \"parameter\" or \"atEnd\": true");
}

void Animator::DescribeFields(FieldList<Animator>& f) {
    f("states", &Animator::states);
    f("defaultState", &Animator::defaultState);
    f("parameters", &Animator::parameters);
    f("transitions", &Animator::transitions);
    f("unscaledTime", &Animator::unscaledTime);
}

ULVO_REGISTER_COMPONENT(Animator)

void Animator::Prepare() {
    // Redone when code has added states, parameters or transitions since the last time.
    if (run_.prepared && run_.clips.size() == states.size() && run_.values.size() == parameters.size() &&
        run_.transitionCount == transitions.size())
        return;
    run_.prepared = true;
    run_.clips.resize(states.size());
    // Only parameters beyond those already known take their declared start value. With two values
    // held and a third parameter added, the first two keep what SetBool gave them.
    for (size_t i = run_.values.size(); i < parameters.size(); ++i) run_.values.push_back(parameters[i].value);
    run_.values.resize(parameters.size());
    run_.transitionCount = transitions.size();
    run_.links.clear();
    // Names are looked up once here, so that stepping compares only indices.
    for (const AnimatorTransition& t : transitions) {
        const bool any = t.from.empty() || t.from == "*";
        // In from, -1 stands both for any state and for a name not found, and in parameter both
        // for none given and not found. The broken test therefore looks at the names again to tell
        // them apart.
        Runtime::Link link{any ? -1 : StateIndex(t.from), StateIndex(t.to),
                           t.parameter.empty() ? -1 : ParameterIndex(t.parameter), t.value};
        const bool broken = (!any && link.from < 0) || link.to < 0 || (!t.parameter.empty() && link.parameter < 0);
        if (broken) {
            PlatformLog::Write(LogSeverity::Warning,
                               fmt::format("Animator on {}: transition {} -> {} names an unknown state or parameter",
                                           gameObject() ? gameObject()->Path() : "?", t.from, t.to));
            continue;
        }
        // Without a parameter or atEnd nothing could trigger the link. Dropping it here means that
        // a stored link with parameter -1 is an end-of-clip link, which TryTransition relies on.
        if (link.parameter < 0 && !t.atEnd) continue;
        run_.links.push_back(link);
    }
}

int Animator::StateIndex(std::string_view name) const {
    // The first state of a name wins; later duplicates can't be reached by name.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::Play(std::string_view stateName) {
    Prepare();
    const int state = StateIndex(stateName);
    if (state < 0) {
        PlatformLog::Write(LogSeverity::Warning, fmt::format("Animator on {}: no state \"{}\"",
                                                             gameObject() ? gameObject()->Path() : "?", stateName));
        return false;
    }
    // Playing the state that is already current restarts it.
    Enter(state);
    return true;
}

bool Animator::HasState(std::string_view stateName) const { return StateIndex(stateName) >= 0; }

const std::string& Animator::currentState() const {
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return run_.current >= 0 ? states[run_.current].name : none;
}

float Animator::normalizedTime() const {
    if (run_.current < 0) return 0;
    const AnimationClip* clip = states[run_.current].clip.get();
    // run_.time is neither wrapped nor clamped, so a clip of length 2 at time 3 gives 1.5. A clip
    // that does not loop also climbs past 1 while its last pose is held.
    return clip && clip->length > 0 ? run_.time / clip->length : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    Prepare();
    const int p = ParameterIndex(name);
    if (p < 0) {
        PlatformLog::Write(LogSeverity::Warning, fmt::format("Animator on {}: no parameter \"{}\"",
                                                             gameObject() ? gameObject()->Path() : "?", name));
        return;
    }
    // Only stores the value; the transitions that test it are looked at in the next Update.
    run_.values[p] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = ParameterIndex(name);
    if (p < 0) {
        PlatformLog::Write(LogSeverity::Warning, fmt::format("Animator on {}: no parameter \"{}\"",
                                                             gameObject() ? gameObject()->Path() : "?", name));
        return false;
    }
    // A const method can't call Prepare, so a parameter that has no runtime value yet answers with
    // its declared one.
    return static_cast<size_t>(p) < run_.values.size() ? run_.values[p] : parameters[p].value;
}

bool Animator::HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

float Animator::GetClipLength(std::string_view name) const {
    // Clip names are searched before state names, so a clip called "Open" wins over a state called
    // "Open" that plays another clip.
    for (const AnimatorState& s : states)
        if (s.clip && s.clip->name == name) return s.clip->length;
    const int state = StateIndex(name);
    return state >= 0 && states[state].clip ? states[state].clip->length : 0;
}

void Animator::OnEnable() {
    Prepare();
    // Without a default state, a state that was playing before continues from its old time.
    if (defaultState.empty()) return;
    const int state = StateIndex(defaultState);
    if (state >= 0) Enter(state);
    else
        PlatformLog::Write(LogSeverity::Warning, fmt::format("Animator on {}: no default state \"{}\"",
                                                             gameObject() ? gameObject()->Path() : "?", defaultState));
}

// Expects a valid index into states, with Prepare already run so that run_.clips has an entry for
// it.
void Animator::Enter(int state) {
    run_.current = state;
    run_.time = 0;
    SampleCurrent();
}

void Animator::SampleCurrent() {
    if (run_.current < 0) return;
    const AnimatorState& state = states[run_.current];
    BoundClip& bound = run_.clips[run_.current];
    // Bind marks the clip as bound even when tracks fail to resolve, so their warnings appear once
    // and not on every frame.
    if (!bound.bound()) bound.Bind(state.clip, gameObject(), gameObject() ? gameObject()->Path() : "?");
    const AnimationClip* clip = state.clip.get();
    if (!clip) return;
    // Only this local copy is wrapped or clamped: at time 5 a looping clip of length 2 is sampled
    // at 1, and one that holds its end at 2. run_.time itself keeps growing, which the end-of-clip
    // test and normalizedTime need.
    float t = run_.time;
    if (clip->length <= 0) t = 0;
    else if (clip->loop) t = std::fmod(t, clip->length);
    else if (t > clip->length) t = clip->length;
    bound.Sample(t);
}

// Links are tried in declared order and at most one is taken per call. run_.current must not be
// -1, since the end test indexes states with it.
bool Animator::TryTransition(bool atEnd) {
    for (const Runtime::Link& link : run_.links) {
        if ((link.parameter < 0) != atEnd) continue;
        // A link from any state is passed over when its target is already playing; otherwise a
        // parameter that stays set would restart the clip on every frame. A link with a named
        // source applies only in that state.
        if (link.from >= 0 ? link.from != run_.current : link.to == run_.current) continue;
        if (atEnd) {
            const AnimationClip* clip = states[run_.current].clip.get();
            // A state without a clip counts as finished at once, and a looping clip as finished
            // after its first pass.
            if (clip && run_.time < clip->length) continue;
        } else if (run_.values[link.parameter] != link.value) {
            continue;
        }
        Enter(link.to);
        return true;
    }
    return false;
}

void Animator::Update() {
    Prepare();
    if (run_.current < 0) return;
    // A parameter set since the last frame switches before the clip moves on.
    TryTransition(false);
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Speed scales the step, so run_.time counts clip seconds: a frame of 0.1 at speed 2 adds 0.2.
    // A state entered just above gets this frame's step too.
    run_.time += dt * states[run_.current].speed;
    SampleCurrent();
    // Runs after sampling, so the old clip's last pose is written before the next state's first.
    // Time beyond the end is dropped: leaving a clip of length 1 at 1.05 starts the next state at
    // 0, not 0.05.
    TryTransition(true);
}

}  // namespace ulvo
