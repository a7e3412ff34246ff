// A drifting cloud: eased legs between two x positions at a random height and pace.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "ui/eased_leg.h"

namespace ulvo {

class CloudLerp : public Component, public EasedLeg {
    ULVO_COMPONENT(CloudLerp)
public:
    float startX = 0, endX = 0;  // world x of the path's two ends
    float minY = 0, maxY = 5;    // each leg's height is drawn from this range

    static void DescribeFields(FieldList<CloudLerp>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    // A fresh leg: duration and height drawn again, the x ends and the depth kept.
    void NewLeg();
};

}  // namespace ulvo
