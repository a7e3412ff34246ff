// The stepping shared by the back-and-forth decoration movers (LerpMovement, CloudLerp).
#pragma once

#include "platform/core/transform.h"
#include "platform/core/vector_math.h"

namespace ulvo {

// Advances mover by dt seconds along its leg from realStartPos to realEndPos (back while
// onPingPong), eased by easeCurve; at a leg's end it places the object at the leg's eased end,
// then turns back (ping-pong), draws a new leg through newLeg() (looping) or rests. Mover needs
// the fields elapsedTime, realDuration, realStartPos, realEndPos, easeCurve, pingPong, looping,
// onPingPong and pingPongDone.
template <typename Mover, typename NewLeg>
void StepEasedLeg(Mover& m, Transform& transform, float dt, NewLeg&& newLeg) {
    if (m.pingPongDone) return;
    m.elapsedTime += dt;
    const bool legDone = m.elapsedTime >= m.realDuration;
    const float t = Mathf::Clamp01(m.easeCurve.Evaluate(legDone ? 1.0f : m.elapsedTime / m.realDuration));
    const Vec3 from = m.onPingPong ? m.realEndPos : m.realStartPos;
    const Vec3 to = m.onPingPong ? m.realStartPos : m.realEndPos;
    transform.SetPosition(Mathf::LerpUnclamped(from, to, t));
    if (!legDone) return;
    if (m.pingPong && !m.onPingPong) {
        m.onPingPong = true;
        m.elapsedTime = 0;
    } else if (m.pingPong) {
        m.onPingPong = false;
        if (m.looping) newLeg();
        else m.pingPongDone = true;
    } else if (m.looping) {
        newLeg();
    }
}

}  // namespace ulvo
