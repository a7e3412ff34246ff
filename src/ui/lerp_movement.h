// A configurable back-and-forth mover for decorations: fixed or random end points, eased legs.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"
#include "ui/eased_leg.h"

namespace ulvo {

class LerpMovement : public Component, public EasedLeg {
    ULVO_COMPONENT(LerpMovement)
public:
    bool advancedOption = false;
    Vec3 startPosition, endPosition;
    bool randomStartX = false;
    float startX = 0, minStartX = 0, maxStartX = 5;
    bool randomStartY = false;
    float startY = 0, minStartY = 0, maxStartY = 5;
    bool randomStartZ = false;
    float startZ = 0, minStartZ = 0, maxStartZ = 5;
    bool randomEndX = false;
    float endX = 0, minEndX = 0, maxEndX = 5;
    bool randomEndY = false;
    float endY = 0, minEndY = 0, maxEndY = 5;
    bool randomEndZ = false;
    float endZ = 0, minEndZ = 0, maxEndZ = 5;
    bool chooseBetween2Constant = false;  // a leg lasts from minDuration to maxDuration, not duration
    float duration = 1;

    static void DescribeFields(FieldList<LerpMovement>& fields);

    // Applies the settings rules: durations stay positive and ordered. Runs when the mover starts.
    void ValidateSettings();

protected:
    void Start() override;
    void Update() override;

private:
    void NewLeg(bool drawPoints);
    static float Axis(bool random, float fixed, float min, float max);
};

}  // namespace ulvo
