// Skeletal rig: child nodes as parts, named animations keyframing their placement and alpha, and an
// end event.
//
// In a template (parts are the rig's children, drawn by their SpriteRenderer):
//   { "type": "SkeletonAnimation", "defaultAnimation": "Idle", "defaultLoop": true,
//     "animations": [ "Animations/Ulvo/Idle",
//                     { "name": "Slash1", "length": 0.5, "tracks": [
//                         { "path": "Body/Arm", "property": "rotation", "keys": [[0, 0], [0.25, -80], [0.5,
//                         0]] }, { "path": "Body/Trail", "property": "alpha", "keys": [[0, 0], [0.1, 1],
//                         [0.5, 0]] } ] } ] }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/bound_clip.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// The end event: a one-shot animation reports once, when it reaches its end (and holds its last
// pose); a looping one reports at the end of every loop and keeps playing. Listeners may start
// another animation, or hide the rig, from inside the event. The rig advances by game time while its
// object is active; hiding it pauses the animation where it is.
class SkeletonAnimation : public Component {
    ULVO_COMPONENT(SkeletonAnimation)
public:
    static constexpr int kUpdateOrder = 1000;
    // Receives the name of the animation that reached its end.
    using CompleteListener = std::function<void(const std::string& animationName)>;

    std::vector<AnimationClipRef> animations;  // each named by its clip
    std::string defaultAnimation;              // played at start when nothing else was asked for
    bool defaultLoop = true;
    bool unscaledTime = false;

    static void DescribeFields(FieldList<SkeletonAnimation>& f);

    // Switches the rig's object on or off.
    void Show();
    void Hide();

    // Starts the animation from its beginning, once or looping, replacing the one playing, and writes
    // its first pose at once. False (and a warning) when there is no such animation.
    bool Play(std::string_view name, bool loop);
    // Stops where it is, without an end event.
    void Stop();
    // True from Play until a one-shot animation ends (always, for a looping one).
    bool IsPlaying() const { return run_.playing; }
    // Name of the animation started last, "" before the first.
    const std::string& currentAnimation() const;
    // Seconds since the animation (or its current loop) began.
    float time() const { return run_.time; }
    bool HasAnimation(std::string_view name) const;
    // Length in seconds of the named animation; 0 when there is none.
    float GetDuration(std::string_view name) const;

    // Adds an end-event listener; returns an id for RemoveCompleteListener.
    int AddCompleteListener(CompleteListener listener);
    void RemoveCompleteListener(int id);
    void ClearCompleteListeners();

    int UpdateOrder() const override { return kUpdateOrder; }

protected:
    void Start() override;
    void Update() override;

private:
    // Per-instance playback state; a clone starts afresh, with no listeners.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        int current = -1;
        float time = 0;
        bool loop = false;
        bool playing = false;
        bool requested = false;   // Play was called, so the default animation is not wanted
        unsigned playSerial = 0;  // changes with every Play, so an event can tell it was superseded
        std::vector<BoundClip> clips;
        struct Listener {
            int id;
            CompleteListener callback;
        };
        std::vector<Listener> listeners;
        int nextListenerId = 1;
        int firing = 0;
    };

    int AnimationIndex(std::string_view name) const;
    void Sample(float time);
    // Runs the end-event listeners; false when one of them started another animation.
    bool FireComplete();

    Runtime run_;
};

}  // namespace ulvo
