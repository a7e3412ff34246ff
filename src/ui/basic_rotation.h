// A constant spin for decorations.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class BasicRotation : public Component {
    ULVO_COMPONENT(BasicRotation)
public:
    float m_RotationPower = 5;      // degrees per second
    bool m_OtherDirection = false;  // spin the other way

    static void DescribeFields(FieldList<BasicRotation>& fields);

protected:
    // Turns the object about the axis facing the viewer (the only axis our transforms turn about).
    void Update() override;
};

}  // namespace ulvo
