/*
 * Turns a clip's JSON into tracks of sorted keys and gives a track's value at a given time.
 * FromJson reads the tracks through ReadTrack, which settles what is animated and how before
 * ReadKeys fills the keys; one bad track rejects the whole clip. Evaluate relies on that sorting
 * and on a cursor kept by the caller, so a shared const clip holds no playback state. A field of
 * type AnimationClipRef takes either a library path or such JSON in place.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_clip_library.h"

namespace ulvo {
namespace {

struct PropertyName {
    const char* name;
    TrackProperty property;
};

// The names "property" may have, matched exactly. ComponentField is not among them: it is reached
// through "component" and "field".
constexpr PropertyName kProperties[] = {
    {"positionX", TrackProperty::PositionX}, {"positionY", TrackProperty::PositionY},
    {"positionZ", TrackProperty::PositionZ}, {"scaleX", TrackProperty::ScaleX},
    {"scaleY", TrackProperty::ScaleY},       {"scaleZ", TrackProperty::ScaleZ},
    {"scale", TrackProperty::Scale},         {"rotation", TrackProperty::Rotation},
    {"active", TrackProperty::Active},       {"alpha", TrackProperty::Alpha},
};

bool ParseProperty(std::string_view text, TrackProperty& out) {
    for (const PropertyName& p : kProperties)
        if (text == p.name) {
            out = p.property;
            return true;
        }
    return false;
}

bool ParseInterpolation(std::string_view text, TrackInterpolation& out) {
    if (text == "linear") out = TrackInterpolation::Linear;
    else if (text == "curve") out = TrackInterpolation::Curve;
    else if (text == "constant") out = TrackInterpolation::Constant;
    else return false;
    return true;
}

// A value of the wrong type counts as missing, so "length": "2" falls back to the last key's time
// without an error.
float NumberOr(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Reads [[t, v], ...] or [{"time", "value", "inTangent", "outTangent"}, ...] into the track.
bool ReadKeys(const nlohmann::json& j, AnimationTrack& track, std::vector<Keyframe>& curveKeys, std::string& error) {
    // An empty list is refused because FromJson takes the track's last key without checking.
    if (!j.is_array() || j.empty()) {
        error = "\"keys\" must be a non-empty list";
        return false;
    }
    for (const auto& k : j) {
        Keyframe key;
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
        } else if (k.is_object() && k.contains("time") && k.contains("value") && k["time"].is_number() &&
                   k["value"].is_number()) {
            key.time = k["time"].get<float>();
            key.value = k["value"].get<float>();
            key.inTangent = NumberOr(k, "inTangent", 0);
            key.outTangent = NumberOr(k, "outTangent", 0);
        } else {
            error = "a key must be [time, value] or {\"time\": t, \"value\": v}";
            return false;
        }
        curveKeys.push_back(key);
    }
    // Keys may come in any order. The sort is stable, so two keys at one time keep their listed
    // order, and between the ends of the track the later one takes over from that time on.
    std::stable_sort(curveKeys.begin(), curveKeys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    track.keys.reserve(curveKeys.size());
    // Plain keys are kept even for a curve, since Evaluate needs them for both ends and for
    // stepped playback.
    for (const Keyframe& k : curveKeys) track.keys.push_back({k.time, k.value});
    return true;
}

bool ReadTrack(const nlohmann::json& j, AnimationTrack& track, std::string& error) {
    if (!j.is_object()) {
        error = "a track must be an object";
        return false;
    }
    track.path = j.value("path", std::string{});
    // "component" takes precedence: a "property" beside it is not looked at. "field" is tested
    // with contains first because operator[] on a const object needs an existing key.
    if (auto it = j.find("component"); it != j.end()) {
        if (!it->is_string() || !j.contains("field") || !j["field"].is_string()) {
            error = "a component track needs \"component\" and \"field\" names";
            return false;
        }
        track.property = TrackProperty::ComponentField;
        track.component = it->get<std::string>();
        track.field = j["field"].get<std::string>();
        track.sub = j.value("sub", 0);
    } else {
        const std::string property = j.value("property", std::string{});
        if (!ParseProperty(property, track.property)) {
            error = fmt::format("unknown track property \"{}\"", property);
            return false;
        }
    }
    if (auto it = j.find("interpolation"); it != j.end()) {
        if (!it->is_string() || !ParseInterpolation(it->get<std::string>(), track.interpolation)) {
            error = "interpolation must be \"linear\", \"curve\" or \"constant\"";
            return false;
        }
    }
    // On or off has nothing in between, so whatever interpolation was asked for is replaced; this
    // has to come before the curve is built below.
    if (track.property == TrackProperty::Active) track.interpolation = TrackInterpolation::Constant;
    std::vector<Keyframe> curveKeys;
    if (!ReadKeys(j.value("keys", nlohmann::json{}), track, curveKeys, error)) return false;
    if (track.interpolation == TrackInterpolation::Curve) track.curve = AnimationCurve(std::move(curveKeys));
    return true;
}

}  // namespace

// Outside the keys the end values hold. With keys (0, 0), (1, 10), (3, 30), time 2 and cursor 0,
// the cursor moves to 1 and the result is 10 + 20 * (1 / 2) = 20; stepped gives 10. The cursor is
// only a starting point, so steady playback hardly searches, and a jump back or a stale value
// still finds the right segment.
float AnimationTrack::Evaluate(float time, size_t& cursor, bool stepped) const {
    const size_t n = keys.size();
    if (n == 0) return 0;
    if (n == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    if (interpolation == TrackInterpolation::Curve && !stepped) return curve.Evaluate(time);
    // Segment i runs from keys[i] to keys[i + 1]; move the cached one to the segment holding time.
    size_t i = cursor < n - 1 ? cursor : 0;
    while (i > 0 && time < keys[i].time) --i;
    while (i + 2 < n && time >= keys[i + 1].time) ++i;
    cursor = i;
    const ClipKey& a = keys[i];
    const ClipKey& b = keys[i + 1];
    if (stepped || interpolation == TrackInterpolation::Constant) return a.value;
    const float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string_view fallbackName,
                                                             std::vector<std::string>& errors) {
    if (!j.is_object()) {
        errors.push_back("a clip must be a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", std::string(fallbackName));
    clip->loop = j.value("loop", false);
    // Starts at 0, so a clip without tracks gets length 0 by default and only an explicit length
    // can be negative.
    float lastKey = 0;
    if (auto it = j.find("tracks"); it != j.end()) {
        if (!it->is_array()) {
            errors.push_back(fmt::format("clip {}: \"tracks\" must be a list", clip->name));
            return nullptr;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            AnimationTrack track;
            std::string error;
            if (!ReadTrack((*it)[i], track, error)) {
                errors.push_back(fmt::format("clip {}: track {}: {}", clip->name, i, error));
                return nullptr;
            }
            lastKey = std::max(lastKey, track.keys.back().time);
            clip->tracks.push_back(std::move(track));
        }
    }
    // Without an explicit length the clip lasts until its last key.
    clip->length = NumberOr(j, "length", lastKey);
    if (clip->length < 0) {
        errors.push_back(fmt::format("clip {}: negative length", clip->name));
        return nullptr;
    }
    return clip;
}

// Null clears the field, a string is looked up in the library and anything else is read as a clip
// written in place. On failure the field ends up null and the error goes to ctx.
void FieldTraits<AnimationClipRef>::Read(AnimationClipRef& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (j.is_string()) {
        v = AnimationClipLibrary::Load(j.get<std::string>());
        if (!v) ctx.Error(fmt::format("no animation clip at \"{}\"", j.get<std::string>()));
        return;
    }
    std::vector<std::string> errors;
    v = AnimationClip::FromJson(j, "", errors);
    for (const std::string& e : errors) ctx.Error(e);
}

}  // namespace ulvo
