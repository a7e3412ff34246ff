// How an AnimationCurve field reads from template JSON.
#pragma once

#include "platform/anim/animation_curve.h"
#include "platform/core/field_traits.h"

namespace ulvo {

// "linear", "easeInOut", or {"keys": [[time, value, inTangent, outTangent], ...]}.
template <>
struct FieldTraits<AnimationCurve> {
    static constexpr bool kHasReferences = false;
    static void Read(AnimationCurve& v, const nlohmann::json& j, FieldReadContext& ctx);
};

}  // namespace ulvo
