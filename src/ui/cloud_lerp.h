// A drifting cloud: eased legs between two x positions at a random height and pace.
#pragma once

#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"

namespace ulvo {

class CloudLerp : public Component {
    ULVO_COMPONENT(CloudLerp)
public:
    float startX = 0, endX = 0;              // world x of the path's two ends
    float minY = 0, maxY = 5;                // each leg's height is drawn from this range
    AnimationCurve easeCurve;                // 0..1 to 0..1; empty keeps the cloud at the leg's start
    float minDuration = 1, maxDuration = 3;  // seconds per leg, drawn per leg
    bool looping = false;
    bool pingPong = false;
    float elapsedTime = 0;
    bool onPingPong = false;
    bool pingPongDone = false;
    float realDuration = 1;
    Vec3 realStartPos, realEndPos;

    static void DescribeFields(FieldList<CloudLerp>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    // A fresh leg: duration and height drawn again, the x ends and the depth kept.
    void NewLeg();
};

}  // namespace ulvo
