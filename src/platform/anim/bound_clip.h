// A clip whose tracks are resolved once against one object tree, ready to be sampled every frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"

namespace ulvo {

// Shared by the state animator and the skeletal rig. Binding looks every track's node, component and
// field up by name once; sampling then writes straight through the stored addresses, checking only
// that each bound object is still alive.
class BoundClip {
public:
    BoundClip() = default;
    // Copies start unbound: their addresses would point into the original's tree.
    BoundClip(const BoundClip&) {}
    BoundClip& operator=(const BoundClip&) {  // NOLINT(bugprone-unhandled-self-assignment): unbinding is the copy
        Unbind();
        return *this;
    }
    BoundClip(BoundClip&&) noexcept = default;
    BoundClip& operator=(BoundClip&&) noexcept = default;

    // Resolves clip's tracks against root. A track whose node, component or field is missing is
    // left out, with one warning naming owner (the animating object's path) and the track.
    void Bind(AnimationClipRef clip, GameObject* root, std::string_view owner);
    void Unbind();
    bool bound() const { return bound_; }
    const AnimationClip* clip() const { return clip_.get(); }

    // Writes every bound track's value at time seconds from the clip's start.
    void Sample(float time);

private:
    enum class Kind : uint8_t { Transform, Active, Float, Bool, Enabled };
    struct Binding {
        const AnimationTrack* track = nullptr;
        Handle<Object> owner;  // the node or component written; skipped once it is gone
        GameObject* node = nullptr;
        Component* component = nullptr;
        float* value = nullptr;
        bool* flag = nullptr;
        Kind kind = Kind::Transform;
        size_t cursor = 0;
    };

    static bool Resolve(const AnimationTrack& track, GameObject* root, Binding& out, std::string& problem);
    static void WriteTransform(GameObject& node, TrackProperty property, float v);

    AnimationClipRef clip_;
    std::vector<Binding> bindings_;
    bool bound_ = false;
};

}  // namespace ulvo
