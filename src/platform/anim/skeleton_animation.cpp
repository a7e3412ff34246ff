/*
 * Plays one named clip at a time on the rig's object. Play picks the clip and writes its first
 * pose, Update moves the clock and writes the later ones, and both go through Sample, which binds
 * a clip on first use. At the end of a clip or loop FireComplete runs the listeners, which may
 * call back into Play, Stop or the listener methods; playSerial and firing let the code notice
 * such calls and keep list positions steady during the event.
 */
#include "platform/anim/skeleton_animation.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "platform/core/time.h"

namespace ulvo {

void SkeletonAnimation::DescribeFields(FieldList<SkeletonAnimation>& f) {
    f("animations", &SkeletonAnimation::animations);
    f("defaultAnimation", &SkeletonAnimation::defaultAnimation);
    f("defaultLoop", &SkeletonAnimation::defaultLoop);
    f("unscaledTime", &SkeletonAnimation::unscaledTime);
}

ULVO_REGISTER_COMPONENT(SkeletonAnimation)

void SkeletonAnimation::Show() {
    if (gameObject()) gameObject()->SetActive(true);
}

void SkeletonAnimation::Hide() {
    if (gameObject()) gameObject()->SetActive(false);
}

int SkeletonAnimation::AnimationIndex(std::string_view name) const {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i] && animations[i]->name == name) return static_cast<int>(i);
    return -1;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return AnimationIndex(name) >= 0; }

float SkeletonAnimation::GetDuration(std::string_view name) const {
    const int i = AnimationIndex(name);
    return i >= 0 ? animations[i]->length : 0;
}

const std::string& SkeletonAnimation::currentAnimation() const {
    static const std::string none;
    return run_.current >= 0 && static_cast<size_t>(run_.current) < animations.size() ? animations[run_.current]->name
                                                                                      : none;
}

bool SkeletonAnimation::Play(std::string_view name, bool loop) {
    // Set before the lookup, so even a failed Play keeps Start from launching the default
    // animation.
    run_.requested = true;
    const int i = AnimationIndex(name);
    if (i < 0) {
        PlatformLog::Write(LogSeverity::Warning, fmt::format("SkeletonAnimation on {}: no animation \"{}\"",
                                                             gameObject() ? gameObject()->Path() : "?", name));
        return false;
    }
    run_.current = i;
    run_.time = 0;
    run_.loop = loop;
    run_.playing = true;
    ++run_.playSerial;
    Sample(0);
    return true;
}

void SkeletonAnimation::Stop() { run_.playing = false; }

int SkeletonAnimation::AddCompleteListener(CompleteListener listener) {
    const int id = run_.nextListenerId++;
    run_.listeners.push_back({id, std::move(listener)});
    return id;
}

void SkeletonAnimation::RemoveCompleteListener(int id) {
    for (auto& l : run_.listeners)
        if (l.id == id) l.callback = nullptr;
    // Emptied entries are dropped only outside an event, which walks the list by position.
    if (run_.firing == 0) std::erase_if(run_.listeners, [](const auto& l) { return !l.callback; });
}

void SkeletonAnimation::ClearCompleteListeners() {
    for (auto& l : run_.listeners) l.callback = nullptr;
    if (run_.firing == 0) run_.listeners.clear();
}

void SkeletonAnimation::Start() {
    if (!run_.requested && !defaultAnimation.empty()) Play(defaultAnimation, defaultLoop);
}

void SkeletonAnimation::Sample(float time) {
    // Slot i holds the binding for animations[i], so switching back to an earlier animation can
    // reuse its resolved tracks.
    if (run_.clips.size() != animations.size()) run_.clips.resize(animations.size());
    BoundClip& bound = run_.clips[run_.current];
    if (!bound.bound()) bound.Bind(animations[run_.current], gameObject(), gameObject() ? gameObject()->Path() : "?");
    bound.Sample(time);
}

bool SkeletonAnimation::FireComplete() {
    // Serial and name are taken before the callbacks run, since a listener that calls Play changes
    // both playSerial and current.
    const unsigned serial = run_.playSerial;
    const std::string name = animations[run_.current]->name;
    ++run_.firing;
    // Listeners added during the event hear the next one.
    const size_t n = run_.listeners.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied: the listener may remove itself, or add listeners that move the list.
        CompleteListener callback = run_.listeners[i].callback;
        // Null when an earlier listener in this same event removed this one.
        if (callback) callback(name);
    }
    if (--run_.firing == 0) std::erase_if(run_.listeners, [](const auto& l) { return !l.callback; });
    // Comparing serials rather than indexes also catches a listener that restarted the same
    // animation.
    return run_.playSerial == serial;
}

void SkeletonAnimation::Update() {
    if (!run_.playing || run_.current < 0) return;
    const float length = animations[run_.current]->length;
    run_.time += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (run_.time < length) {
        Sample(run_.time);
        return;
    }
    if (!run_.loop) {
        // Land exactly on the last pose, then report.
        run_.time = length;
        Sample(length);
        // Cleared before the event, so that a listener's Play, which sets it again, is not undone
        // afterwards.
        run_.playing = false;
        FireComplete();
        return;
    }
    // One event per frame at most, even when a frame spans several loops of a short animation.
    Sample(length);
    // A listener that called Play has already set its own clip and time, and one that called Stop
    // leaves the final pose showing; wrapping the time would disturb either.
    if (!FireComplete() || !run_.playing) return;
    // Keeps the overshoot so that loops do not drift: with length 0.5 and time 1.2, playback goes
    // on from 0.2. A zero length is handled apart because fmod by zero gives NaN.
    run_.time = length > 0 ? std::fmod(run_.time, length) : 0;
    Sample(run_.time);
}

}  // namespace ulvo
