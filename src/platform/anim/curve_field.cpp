/*
 * Turns a curve's JSON into an AnimationCurve, either a preset named by a string or a list of
 * keys. Malformed input is reported through ctx and leaves v as it was, because v is assigned only
 * once the input has been accepted.
 */
#include "platform/anim/curve_field.h"

#include <nlohmann/json.hpp>

namespace ulvo {

void FieldTraits<AnimationCurve>::Read(AnimationCurve& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (name == "linear") v = AnimationCurve::Linear();
        else if (name == "easeInOut") v = AnimationCurve::EaseInOut();
        else ctx.Error("unknown curve \"" + name + "\"");
        return;
    }
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        ctx.Error("expected a curve: \"linear\", \"easeInOut\" or {\"keys\": [[t, v, in, out], ...]}");
        return;
    }
    std::vector<Keyframe> keys;
    for (const auto& k : j["keys"]) {
        if (!k.is_array() || k.size() < 2 || k.size() > 4) {
            ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent]");
            return;
        }
        Keyframe key;
        float* parts[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        // The size check above keeps i within the four parts; [0.5, 1] fills time and value and
        // leaves both tangents untouched.
        for (size_t i = 0; i < k.size(); ++i) {
            if (!k[i].is_number()) {
                ctx.Error("curve keys hold numbers");
                return;
            }
            *parts[i] = k[i].get<float>();
        }
        keys.push_back(key);
    }
    v = AnimationCurve(std::move(keys));
}

}  // namespace ulvo
