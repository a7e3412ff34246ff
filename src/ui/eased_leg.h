// The leg of the back-and-forth decoration movers (LerpMovement, CloudLerp): the settings they
// share and the stepping along it.
#pragma once

#include "platform/anim/animation_curve.h"
#include "platform/anim/curve_field.h"
#include "platform/core/component_type.h"
#include "platform/core/transform.h"
#include "platform/core/vector_math.h"

namespace ulvo {

struct EasedLeg {
    AnimationCurve easeCurve;                // 0..1 to 0..1; empty gives 0, so the object stays at the leg's start
    float minDuration = 1, maxDuration = 3;  // seconds per leg, when drawn
    bool looping = false;
    bool pingPong = false;
    float elapsedTime = 0;
    bool onPingPong = false;
    bool pingPongDone = false;
    float realDuration = 1;
    Vec3 realStartPos, realEndPos;

    // The settings a layout gives, for the mover's DescribeFields.
    template <typename Mover>
    static void DescribeLegFields(FieldList<Mover>& f) {
        f("easeCurve", &EasedLeg::easeCurve);
        f("minDuration", &EasedLeg::minDuration);
        f("maxDuration", &EasedLeg::maxDuration);
        f("looping", &EasedLeg::looping);
        f("pingPong", &EasedLeg::pingPong);
    }

    // Advances dt seconds along the leg from realStartPos to realEndPos (back while onPingPong),
    // eased by easeCurve; at the leg's end places the object at the leg's eased end, then turns
    // back (ping-pong), draws a new leg through newLeg() (looping) or rests.
    template <typename NewLeg>
    void Step(Transform& transform, float dt, NewLeg&& newLeg) {
        if (pingPongDone) return;
        elapsedTime += dt;
        const bool legDone = elapsedTime >= realDuration;
        const float t = Mathf::Clamp01(easeCurve.Evaluate(legDone ? 1.0f : elapsedTime / realDuration));
        const Vec3 from = onPingPong ? realEndPos : realStartPos;
        const Vec3 to = onPingPong ? realStartPos : realEndPos;
        transform.SetPosition(Mathf::LerpUnclamped(from, to, t));
        if (!legDone) return;
        if (pingPong && !onPingPong) {
            onPingPong = true;
            elapsedTime = 0;
        } else if (pingPong) {
            onPingPong = false;
            if (looping) newLeg();
            else pingPongDone = true;
        } else if (looping) {
            newLeg();
        }
    }
};

}  // namespace ulvo
