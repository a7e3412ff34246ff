// A keyframed curve from time to value, evaluated with cubic Hermite segments between keys.
#pragma once

#include <vector>

namespace ulvo {

// One key of a curve: its time and value, and the slopes (value per unit of time) arriving at it
// and leaving it. An infinite slope makes the segment it bounds hold its start value (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    // An empty curve: 0 everywhere.
    AnimationCurve() = default;
    // A curve through keys, which are put in time order (a key whose time is NaN is dropped).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    // The smooth S from (timeStart, valueStart) to (timeEnd, valueEnd), flat at both ends.
    static AnimationCurve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    // value everywhere (two flat keys at timeStart and timeEnd).
    static AnimationCurve Constant(float value, float timeStart = 0, float timeEnd = 1);

    // The value at time: 0 for an empty curve; the first or last key's value before the first or
    // after the last key (and for a time that is not a number).
    float Evaluate(float time) const;

    // Inserts key in time order (after keys of the same time); returns its index, or -1 for a NaN time.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace ulvo
