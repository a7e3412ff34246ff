// Animation clips: a length, a loop flag and keyframed property tracks addressed by node path.
//
// A clip in JSON (inline in a template field, or a definition file such as
// assets/Animations/Hero/Attack.json):
//   { "name": "Attack", "length": 1.0, "loop": false,
//     "tracks": [
//       { "path": "Body", "property": "positionY", "keys": [[0, 0], [0.5, 1], [1, 0]] },
//       { "path": "", "component": "Image", "field": "color", "sub": 3, "keys": [[0, 1], [1, 0]] },
//       { "path": "Arm", "property": "rotation", "interpolation": "curve",
//         "keys": [{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 90, "inTangent": 0}] },
//       { "path": "Fx", "property": "active", "keys": [[0, 0], [0.3, 1]] } ] }
// Properties: positionX/Y/Z, scaleX/Y/Z, scale (uniform), rotation (degrees about z), active, alpha
// (sub 3 of the first "color" field on the node), or a component field by type name, field name and
// sub-index. Interpolation: "linear" (default), "curve" (Hermite with the keys' tangents) or
// "constant" (holds each key until the next; always used for boolean tracks).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/animation_curve.h"
#include "platform/core/field_traits.h"

namespace ulvo {

enum class TrackProperty : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Scale,
    Rotation,
    Active,
    Alpha,
    ComponentField,
};

enum class TrackInterpolation : uint8_t { Linear, Curve, Constant };

// One keyframe: a value at a time in seconds from the clip's start.
struct ClipKey {
    float time = 0;
    float value = 0;
};

// Values of one property of one node over the clip's time.
struct AnimationTrack {
    std::string path;  // from the animated object; "" is the object itself
    TrackProperty property = TrackProperty::PositionX;
    std::string component;  // type name, for ComponentField
    std::string field;      // field name, for ComponentField
    int sub = 0;            // element of a vector or colour field
    TrackInterpolation interpolation = TrackInterpolation::Linear;
    std::vector<ClipKey> keys;  // ascending by time, at least one
    AnimationCurve curve;       // the same keys with tangents, for Curve interpolation

    // The value at time (seconds). cursor caches the key segment found last, so sampling forward
    // frame after frame costs no search; any value (0 to start) is valid. stepped holds each key
    // until the next whatever the interpolation (boolean targets).
    float Evaluate(float time, size_t& cursor, bool stepped = false) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Reads a clip; fallbackName names it when the JSON has no "name". Problems go to errors and
    // give nullptr.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& j, std::string_view fallbackName,
                                                         std::vector<std::string>& errors);
};

// Clips are immutable once read and shared by every animator that plays them.
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

// A clip field reads either an inline clip object or the path of a clip definition file.
template <>
struct FieldTraits<AnimationClipRef> {
    static constexpr bool kHasReferences = false;
    static void Read(AnimationClipRef& v, const nlohmann::json& j, FieldReadContext& ctx);
};

}  // namespace ulvo
