// Shakes the camera it sits on: strength over time from a curve, random offsets inside a ball.
#pragma once

#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"

namespace ulvo {

class CameraShake : public Component {
    ULVO_COMPONENT(CameraShake)
public:
    float defaultDuration = 1;
    AnimationCurve shakeCurve;  // strength over the shake's normalised time
    Vec3 startPos;              // the camera's resting position

    static void DescribeFields(FieldList<CameraShake>& fields);

    // Shakes for duration seconds (defaultDuration when 0 or less). Shakes started while another
    // runs run side by side; the first to end puts the camera back at startPos.
    void Shake(float duration);

    // The shake on the main camera, or nullptr.
    static CameraShake* OnMainCamera();

private:
    Task ShakeFor(float duration);
};

}  // namespace ulvo
