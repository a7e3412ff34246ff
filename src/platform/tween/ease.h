// Easing functions: the shape of a tween's progress from 0 to 1.
#pragma once

namespace ulvo {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutElastic,
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
};

// The ease a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at t, which is clamped to 0..1 (a NaN counts as 0). Every ease gives exactly 0
// at 0 and 1 at 1; OutBack and OutElastic overshoot 1 in between.
float Evaluate(Ease ease, float t);

}  // namespace ulvo
