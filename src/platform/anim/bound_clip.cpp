/*
 * Connects the tracks of a clip to the nodes and components below a root and writes sampled values
 * into them. Bind resolves each track once into a Binding, which holds the target, the way to
 * write it and a key cursor; tracks that fail are logged and left out. Sample then needs no lookup
 * by name: it evaluates each binding's track and writes according to its kind. Bindings point into
 * the clip's tracks, so clip_ has to hold that clip for as long as they exist.
 */
#include "platform/anim/bound_clip.h"

#include <fmt/format.h>

#include "platform/core/component_type.h"
#include "platform/core/platform_log.h"

namespace ulvo {
namespace {

Component* ComponentOfType(GameObject& node, const ComponentType& type) {
    // Types are compared by address, so only a component of exactly this type matches; the first
    // live one is taken.
    for (const auto& c : node.components())
        if (&c->Type() == &type && c->IsAlive()) return c.get();
    return nullptr;
}

// The alpha of the first component on the node with an animatable "color" field.
float* AlphaOf(GameObject& node, Component*& owner) {
    for (const auto& c : node.components()) {
        if (!c->IsAlive()) continue;
        const FieldInfo* field = c->Type().Field("color");
        if (!field || !field->floatAt) continue;
        // A "color" field without an element 3 gives null here, and the search moves on to the
        // next component.
        if (float* alpha = field->floatAt(*c, 3)) {
            owner = c.get();
            return alpha;
        }
    }
    return nullptr;
}

std::string Describe(const AnimationTrack& t) {
    const std::string path = t.path.empty() ? "." : t.path;
    if (t.property == TrackProperty::ComponentField)
        return fmt::format("{} {}.{}[{}]", path, t.component, t.field, t.sub);
    // The property appears as its enum number: positionY on node Body reads "Body property 1".
    return fmt::format("{} property {}", path, static_cast<int>(t.property));
}

}  // namespace

void BoundClip::Unbind() {
    clip_.reset();
    bindings_.clear();
    bound_ = false;
}

void BoundClip::Bind(AnimationClipRef clip, GameObject* root, std::string_view owner) {
    Unbind();
    clip_ = std::move(clip);
    // Set before the early return, so that binding a null clip or root also counts as done and the
    // caller does not try again on each sample.
    bound_ = true;
    if (!clip_ || !root) return;
    bindings_.reserve(clip_->tracks.size());
    for (const AnimationTrack& track : clip_->tracks) {
        Binding b;
        std::string problem;
        if (Resolve(track, root, b, problem)) {
            bindings_.push_back(b);
        } else {
            PlatformLog::Write(LogSeverity::Warning, fmt::format("animation {} on {}: track {} skipped: {}",
                                                                 clip_->name, owner, Describe(track), problem));
        }
    }
}

bool BoundClip::Resolve(const AnimationTrack& track, GameObject* root, Binding& out, std::string& problem) {
    GameObject* node = root->Find(track.path);
    if (!node) {
        problem = "no such node";
        return false;
    }
    out.track = &track;
    out.node = node;
    // The node is the owner until a component is found. Bindings that use a component or a pointer
    // into it switch to that component, because Sample tests the owner before it writes.
    out.owner = node;
    switch (track.property) {
        case TrackProperty::Active: out.kind = Kind::Active; return true;
        case TrackProperty::Alpha:
            out.kind = Kind::Float;
            out.value = AlphaOf(*node, out.component);
            if (!out.value) {
                problem = "no component with a colour";
                return false;
            }
            out.owner = out.component;
            return true;
        case TrackProperty::ComponentField: break;
        default: out.kind = Kind::Transform; return true;
    }
    const ComponentType* type = ComponentRegistry::Get().Find(track.component);
    Component* component = type ? ComponentOfType(*node, *type) : nullptr;
    if (!component) {
        problem = "no such component on the node";
        return false;
    }
    out.component = component;
    out.owner = component;
    // Tested before the field lookup, since this name is switched through SetEnabled and not by
    // writing to a field.
    if (track.field == "enabled") {
        out.kind = Kind::Enabled;
        return true;
    }
    const FieldInfo* field = type->Field(track.field);
    if (!field) {
        problem = "no such field";
        return false;
    }
    if (field->floatAt) {
        // A null pointer means there is no such element; control then falls through to the problem
        // text at the end.
        if ((out.value = field->floatAt(*component, track.sub))) {
            out.kind = Kind::Float;
            return true;
        }
    } else if (field->boolAt) {
        // A boolean field has a single value, so the track's sub-index is not used.
        out.flag = field->boolAt(*component);
        out.kind = Kind::Bool;
        return true;
    }
    problem = "the field holds no number at that sub-index";
    return false;
}

// Changes one part of the local transform and writes the rest back as read, so axes without a
// track keep their values: PositionY 5 on (1, 2, 3) gives (1, 5, 3).
void BoundClip::WriteTransform(GameObject& node, TrackProperty property, float v) {
    Transform& t = node.transform;
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    switch (property) {
        case TrackProperty::PositionX: p.x = v; break;
        case TrackProperty::PositionY: p.y = v; break;
        case TrackProperty::PositionZ: p.z = v; break;
        case TrackProperty::ScaleX: s.x = v; break;
        case TrackProperty::ScaleY: s.y = v; break;
        case TrackProperty::ScaleZ: s.z = v; break;
        case TrackProperty::Scale: s = {v, v, v}; break;
        // Rotation is set directly and returns, as position and scale have not changed.
        case TrackProperty::Rotation: t.SetLocalRotation(v); return;
        default: return;
    }
    t.SetLocalPosition(p);
    t.SetLocalScale(s);
}

void BoundClip::Sample(float time) {
    for (Binding& b : bindings_) {
        // A target that is gone is skipped before its raw pointers are used; the other bindings
        // still play.
        if (!b.owner.Get()) continue;
        // Switches (active, enabled, boolean fields) hold each key until the next.
        const float v = b.track->Evaluate(time, b.cursor, b.kind != Kind::Transform && b.kind != Kind::Float);
        switch (b.kind) {
            case Kind::Transform: WriteTransform(*b.node, b.track->property, v); break;
            case Kind::Active:
                // SetActive is called only when the state differs, not on every frame. The value
                // must exceed 0.5 to switch on, so exactly 0.5 is off.
                if (b.node->activeSelf() != (v > 0.5f)) b.node->SetActive(v > 0.5f);
                break;
            case Kind::Float: *b.value = v; break;
            case Kind::Bool: *b.flag = v > 0.5f; break;
            case Kind::Enabled:
                if (b.component->enabled() != (v > 0.5f)) b.component->SetEnabled(v > 0.5f);
                break;
        }
    }
}

}  // namespace ulvo
